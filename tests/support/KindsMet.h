#pragma once
// The kinds a scripted run met, counted by what acted where the player saw it, not by what was
// present: a character kind when one of its kind plays a walk, a blow or a special in the
// leader's sight, awake and off the home floor; a trap kind when its springing plays with an
// effect; a card kind when its declaration plays with an effect (not refused, not "nothing
// happened"), or (the cards that work only while carried) when the miasma's burst spends it,
// or (the uprooting card, which acts only thrown) when its throw erases a kind. All of it is
// read off what the real program plays: the action batch on screen, the lines its springings and
// declarations log, the pack and the burst flags. Besides, as a guide to what stood about but
// never acted, what came into sight: characters, cards lying or listed, traps found. Its report
// names, for each family, the kinds met and those never met; what is missing is counted by the
// acting sets.

#include "app/GameProgressData.h"
#include "app/IFloorView.h"
#include "app/eActorType.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "game/actions/CAction.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCmdAction.h"
#include "game/actions/items/CThrowAction.h"
#include "game/actions/items/CUseItemAction.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdLogMessage.h"
#include "items/CInventory.h"
#include "items/CTrapImpl.h"
#include "items/ItemTypes.h"
#include "items/cards/CardTextTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace test {

class KindsMet {
public:
    static constexpr std::int32_t kCardCategory = 5;

    /// One look at the frame: `view` for what is in sight, `run` for what plays, `home` on the
    /// home floor (its own characters do not count), `progress` for the burst flags.
    void Note(const IFloorView& view, CDungeon& run, bool home, const GameProgressData& progress)
    {
        const IFloorView::KindsShown shown = view.KindsInSight();
        charactersSeen.insert(shown.characters.begin(), shown.characters.end());
        trapsFound.insert(shown.traps.begin(), shown.traps.end());
        if (shown.trapUnderLeader >= 0)
            trapUnder_ = shown.trapUnderLeader;
        for (const IFloorView::ItemLine& item : shown.items)
            NoteItem(item);
        for (const IFloorView::ItemLine& item : view.ItemScreenShown().lines)
            NoteItem(item);
        if (const CActionManager* actions = run.GetActions())
            for (CAction* action : actions->Batch())
                NoteAction(*action, view, run, home);
        NoteBursts(run, progress);
    }

    /// "characters 3 85; cards declared 30" for the kinds that never acted, empty once every kind
    /// did (but those whose rules never let them act where a leader lives on).
    std::string Missing() const
    {
        std::set<std::int32_t> counted = characters;
        counted.insert(kNeverActing.begin(), kNeverActing.end());
        return Family("characters", counted, kCharacterKinds, false) +
               Family("cards declared", cardsDeclared, kMaxCard, false) + Family("traps sprung", trapsSprung, kTrapKinds, false);
    }

    /// "characters 80/89, cards declared 30/41, traps sprung 20/22".
    std::string Counts() const
    {
        std::ostringstream out;
        out << "characters " << characters.size() << "/" << kCharacterKinds << ", cards declared " << cardsDeclared.size()
            << "/" << kMaxCard << ", traps sprung " << trapsSprung.size() << "/" << kTrapKinds;
        return out.str();
    }

    /// Writes the kinds met and not met of each family, a line each.
    void Write(const std::filesystem::path& path) const
    {
        std::ofstream out(path, std::ios::trunc);
        for (const auto& [name, kinds, count] :
             {Row{"characters acted", &characters, kCharacterKinds}, Row{"characters seen", &charactersSeen, kCharacterKinds},
              Row{"cards declared", &cardsDeclared, kMaxCard}, Row{"cards seen", &cardsSeen, kMaxCard},
              Row{"traps sprung", &trapsSprung, kTrapKinds}, Row{"traps found", &trapsFound, kTrapKinds}})
            out << name << " met " << kinds->size() << " of " << count << ":" << Family("", *kinds, count, true)
                << "\n" << name << " not met:" << Family("", *kinds, count, false) << "\n";
        out << "characters that by their rules never act where a leader lives on:";
        for (const std::int32_t kind : kNeverActing)
            out << ' ' << kind;
        out << "\n";
    }

    /// What acted (the count), and what was only seen (or declared to no effect).
    std::set<std::int32_t> characters, cardsDeclared, trapsSprung;
    std::set<std::int32_t> charactersSeen, cardsSeen, cardsTried, trapsFound;

private:
    static constexpr std::int32_t kCharacterKinds = static_cast<std::int32_t>(eActorType::MaxActor);
    /// The kinds whose rules never let them act where a leader lives on: the light stone, which
    /// never moves nor attacks, and the boss Yamame, whose only deed, the miasma answering a
    /// blow, fells the leader (her hall is won by the one blow that takes her single hit point).
    static constexpr std::array<std::int32_t, 2> kNeverActing{static_cast<std::int32_t>(eActorType::Lightstone),
                                                               static_cast<std::int32_t>(eActorType::BossYamame)};
    /// The actions that are an actor's own doing: a walk, a swap, a blow or special, a warp, an
    /// item used or thrown, a judgement, a detonation, kin called. (A death, a level, a revival,
    /// a caution, a talk, a shop or a scene is not.)
    static constexpr std::array<std::int32_t, 9> kActingTypes{0, 1, 5, 6, 10, 17, 24, 25, 26};
    /// The miasma's bursts' flags (route11_event01 .. 03): each spends what blunts it.
    static constexpr std::array<std::int32_t, 3> kBurstFlags{205, 206, 207};
    /// The card that acts only thrown (declared, it does nothing).
    static constexpr std::int32_t kThrownCard = 19;
    /// The cards that work only while carried: a burst spends them.
    static constexpr std::int32_t kFirstCarriedCard = 38;

    struct Row {
        const char* name;
        const std::set<std::int32_t>* kinds;
        std::int32_t count;
    };

    void NoteItem(const IFloorView::ItemLine& item)
    {
        if (item.category == kCardCategory)
            cardsSeen.insert(item.kind);
    }

    void NoteAction(CAction& action, const IFloorView& view, CDungeon& run, bool home)
    {
        if (auto* trap = dynamic_cast<CCmdAction<CTrapImpl>*>(&action)) {
            const std::vector<std::string> lines = Lines(*trap);
            const std::int32_t kind = SprungKind(lines, trapUnder_);
            if (kind >= 0 && !NoEffect(lines))
                trapsSprung.insert(kind);
            return;
        }
        // The uprooting card acts only thrown: its effect is the erasure of the kind it hit.
        if (auto* thrown = dynamic_cast<CThrowAction*>(&action)) {
            if (Says(Lines(*thrown), "の存在が、消滅した"))
                cardsDeclared.insert(kThrownCard);
        }
        if (auto* use = dynamic_cast<CUseItemAction*>(&action)) {
            // A refused declaration plays only its refusal; one that plays "nothing happened" or
            // finds nobody shows no effect.
            const IItemImpl* card = use->UsedItem();
            const std::vector<std::string> lines = Lines(*use);
            if (card && card->GetCategory() == Card && Says(lines, "を宣言した")) {
                cardsTried.insert(card->GetKind());
                if (!NoEffect(lines))
                    cardsDeclared.insert(card->GetKind());
            }
        }
        const auto* actor = dynamic_cast<const CActor*>(action.GetActor());
        const CDungeonMap* map = run.GetMap();
        if (home || !actor || !map || actor == map->Leader || actor->IsAsleep() ||
            std::find(kActingTypes.begin(), kActingTypes.end(), action.GetType()) == kActingTypes.end())
            return;
        const IFloorView::Cell at{actor->cell.x, actor->cell.y};
        const std::vector<IFloorView::Cell> enemies = view.VisibleEnemies();
        const std::vector<IFloorView::Character> others = view.VisibleCharacters();
        if (std::find(enemies.begin(), enemies.end(), at) != enemies.end() ||
            std::any_of(others.begin(), others.end(), [&](const IFloorView::Character& c) { return c.cell == at; }))
            characters.insert(actor->status.type);
    }

    /// The carried cards a burst spent: fewer of the kind in the pack since its flag rose than
    /// when it did (a leader may carry two of one).
    void NoteBursts(CDungeon& run, const GameProgressData& progress)
    {
        CActor* leader = run.GetLeader();
        if (!leader)
            return;
        std::map<std::int32_t, std::int32_t> carried;
        for (const IItemImpl* item : InventoryOf(*leader).Items())
            if (item->GetCategory() == Card && item->GetKind() >= kFirstCarriedCard)
                ++carried[item->GetKind()];
        const auto bursts = static_cast<std::int32_t>(
            std::count_if(kBurstFlags.begin(), kBurstFlags.end(), [&](std::int32_t flag) { return progress.TestFlag(flag); }));
        if (bursts > burstsSeen_)
            carriedAtBurst_ = lastCarried_;
        if (bursts > 0)
            for (const auto& [kind, count] : carriedAtBurst_)
                if (carried[kind] < count)
                    cardsDeclared.insert(kind);
        burstsSeen_ = bursts;
        lastCarried_ = carried;
    }

    static std::vector<std::string> Lines(ActAction& action)
    {
        std::vector<std::string> lines;
        for (const ICommand* command : action.Commands().GetCommands())
            if (const auto* line = dynamic_cast<const CCmdLogMessage*>(command))
                lines.push_back(line->Text());
        return lines;
    }

    /// Whether a line says the springing or declaration did nothing ("nothing happened",
    /// "nothing came of it", "nobody was there").
    static bool NoEffect(const std::vector<std::string>& lines)
    {
        return Says(lines, "なにも起") || Says(lines, "だれもいなかった");
    }

    /// Whether one of the lines holds `text`.
    static bool Says(const std::vector<std::string>& lines, const char* text)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    /// The kind the caught line names (the longest name found in it; of two kinds of one name,
    /// the one last seen under the leader), or -1.
    static std::int32_t SprungKind(const std::vector<std::string>& lines, std::int32_t under)
    {
        std::int32_t found = -1;
        std::size_t longest = 0;
        for (const std::string& line : lines)
            if (line.find("かかった") != std::string::npos)
                for (std::int32_t kind = 0; kind < kTrapKinds; ++kind)
                    if (const std::size_t length = std::strlen(TrapTextTable[kind].name);
                        line.find(TrapTextTable[kind].name) != std::string::npos &&
                        (length > longest || (length == longest && kind == under))) {
                        found = kind;
                        longest = length;
                    }
        return found;
    }

    /// The kinds of 0 .. count - 1 met (or not met), each after a space, after the name.
    static std::string Family(const char* name, const std::set<std::int32_t>& kinds, std::int32_t count, bool met)
    {
        std::ostringstream out;
        for (std::int32_t kind = 0; kind < count; ++kind)
            if (kinds.contains(kind) == met)
                out << ' ' << kind;
        const std::string list = out.str();
        return list.empty() || !*name ? list : std::string(name) + list + "; ";
    }

    /// The found trap the leader stood on last.
    std::int32_t trapUnder_ = -1;
    std::int32_t burstsSeen_ = 0;
    std::map<std::int32_t, std::int32_t> lastCarried_, carriedAtBurst_;
};

} // namespace test
