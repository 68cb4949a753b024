#pragma once
// The kinds a scripted run met, from what the floor view showed it (never from the game's
// state): the characters in sight, the cards lying in sight or listed on the item screen, the
// traps found; and, more strictly, the cards it held in its pack and the found traps it stood
// on. Its report names, for each family, the kinds met and those never met; what is missing
// is counted by the strict sets.

#include "app/IFloorView.h"
#include "app/eActorType.h"
#include "items/CTrapImpl.h"
#include "items/cards/CardTextTable.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace test {

class KindsMet {
public:
    static constexpr std::int32_t kCardCategory = 5;

    void Note(const IFloorView& view)
    {
        const IFloorView::KindsShown shown = view.KindsInSight();
        characters.insert(shown.characters.begin(), shown.characters.end());
        traps.insert(shown.traps.begin(), shown.traps.end());
        if (shown.trapUnderLeader >= 0)
            trapsSteppedOn.insert(shown.trapUnderLeader);
        for (const IFloorView::ItemLine& item : shown.items)
            NoteItem(item);
        for (const IFloorView::ItemLine& item : view.ItemScreenShown().lines) {
            NoteItem(item);
            if (item.category == kCardCategory && item.inPack)
                cardsHeld.insert(item.kind);
        }
    }

    /// "characters 3 85; cards held 30" for the kinds never met (cards never held, traps never
    /// stepped on), empty once every kind was.
    std::string Missing() const
    {
        return Family("characters", characters, kCharacterKinds, false) +
               Family("cards held", cardsHeld, kMaxCard, false) + Family("traps stepped on", trapsSteppedOn, kTrapKinds, false);
    }

    /// "characters 80/89, cards held 30/41, traps stepped on 20/22".
    std::string Counts() const
    {
        std::ostringstream out;
        out << "characters " << characters.size() << "/" << kCharacterKinds << ", cards held " << cardsHeld.size() << "/"
            << kMaxCard << ", traps stepped on " << trapsSteppedOn.size() << "/" << kTrapKinds;
        return out.str();
    }

    /// Writes the kinds met and not met of each family, a line each.
    void Write(const std::filesystem::path& path) const
    {
        std::ofstream out(path, std::ios::trunc);
        for (const auto& [name, kinds, count] :
             {Row{"characters", &characters, kCharacterKinds}, Row{"cards seen", &cards, kMaxCard},
              Row{"cards held", &cardsHeld, kMaxCard}, Row{"traps found", &traps, kTrapKinds},
              Row{"traps stepped on", &trapsSteppedOn, kTrapKinds}})
            out << name << " met " << kinds->size() << " of " << count << ":" << Family("", *kinds, count, true)
                << "\n" << name << " not met:" << Family("", *kinds, count, false) << "\n";
    }

    std::set<std::int32_t> characters, cards, traps, cardsHeld, trapsSteppedOn;

private:
    static constexpr std::int32_t kCharacterKinds = static_cast<std::int32_t>(eActorType::MaxActor);
    struct Row {
        const char* name;
        const std::set<std::int32_t>* kinds;
        std::int32_t count;
    };

    void NoteItem(const IFloorView::ItemLine& item)
    {
        if (item.category == kCardCategory)
            cards.insert(item.kind);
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
};

} // namespace test
