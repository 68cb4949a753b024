/*
 * Turns the use of an item into a list of commands: a refusal, or the message, sound and motion of
 * its category followed by the item's own effect. Prepare builds the list, AddUseSteps gives the
 * delay at which the effect starts, and Finish, queued last, uses the item up and settles the
 * container it came from. Finish runs when the effect may already have destroyed either one, so it
 * goes through handles, while the building code uses the plain pointers.
 */
#include "game/actions/items/CUseItemAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/actors/StatusDefinition.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayCutIn.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/GameObjHandle.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/EventRecord.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/ItemHandle.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CDrugImpl.h"
#include "items/IItemImpl.h"

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {

// The used text takes the user's name and then the item's; the other two take the item's name
// alone.
struct UseTexts {
    const char* used;
    const char* cursed;
    const char* frozen;
};

// By category group: Food, Drug, Card, Tag, then Sukima, Orb and Other (and anything else).
constexpr UseTexts kUseMessageTable[] = {
    {"%sは%sを食べた。", "%sは呪われていて、食べることができない！", "%sは凍っていて、食べることができない！"},
    {"%sは%sを飲んだ。", "%sは呪われていて、飲むことができない！", "%sは凍っていて、飲むことができない！"},
    {"%sは%sを宣言した。", "%sは呪われていて、宣言することができない！", "%sは凍っていて、宣言することができない！"},
    {"%sは%sを投げつけた！", "%sは呪われていて、投げつけることができない！", "%sは凍っていて、投げつけることができない ！"},
    {"%sは%sを使った。", "%sは呪われていて、使うことができない！", "%sは凍っていて、使うことができない！"},
};

const UseTexts& TextsOf(std::int32_t category)
{
    // Relies on Food, Drug, Card and Tag being consecutive and in the order of the table: Food
    // gives row 0 and Tag row 3. Anything outside that range gets the general row 4.
    const std::int32_t group = category >= Food && category <= Tag ? category - Food : 4;
    return kUseMessageTable[group];
}

/// The drink motion row of a drug kind: teas, water, sake and the elixir are sipped (43).
std::int32_t DrinkMotionTable(std::int32_t kind)
{
    switch (kind) {
    case kGreenTea: case kGyokuro: case kDokudami: case kNaturalWater: case kKonowata: case kSake: case kTea:
    case kElixirOfYagokoro:
        // AddUseSteps also takes this row as the sign to play the meal voice, so moving a kind
        // between the rows changes its voice as well.
        return 43;
    default:
        return 44;
    }
}

// Card kinds (eCardType) that name a partner and its cut-in.
struct Declaration {
    // Both ends of the kind range belong to it. friendType is turned into an actor type before it
    // is compared with anybody in the party.
    std::int32_t firstKind, lastKind, friendType, cutIn;
};
// The ranges must not overlap, because Declare acts on the first one that fits and then stops.
constexpr Declaration kPartnerCards[] = {
    {24, 26, 1, 2}, // GodOfGruel .. MeteoricOnbashira: Kanako
    {27, 29, 0, 1}, // AlwaysTorpor .. Mishaguchi: Suwako
    {30, 32, 2, 3}, // DoubleSanctuary .. DragonKiller: Reimu
    {33, 35, 3, 4}, // MasterSpark .. FinalMasterSpark: Riduzi
};
// Kinds 36 to 40, both included, show the user's own cut-in. kOtsdarva is declared without a
// voice.
constexpr std::int32_t kOtsdarva = 18, kFirstSelfCutInCard = 36, kLastSelfCutInCard = 40;
constexpr std::int32_t kUseItemActionShelterSukima = 10, kMonsterSukima = 9;
constexpr std::int32_t kFriendshipDeclared = 4;
constexpr std::int32_t kVoiceMeal = 4, kVoiceDeclare = 2;
constexpr std::int32_t kEatMotion = 42, kCardMotion = 45, kCardAfterMotion = 46, kSukimaMotion = 47,
                       kTagMotion = 25;
constexpr std::int32_t kSeEat = 9, kSeDeclare = 155, kSeCard = 157, kSeWrong = 6;

} // namespace

// The table read the other way, from an actor type to its cut-in; -1 when no card names that type.
std::int32_t CUseItemAction::PartnerCardCutIn(std::int32_t actorType)
{
    for (const Declaration& card : kPartnerCards)
        if (FriendTypeToActorType(card.friendType) == actorType)
            return card.cutIn;
    return -1;
}

// Searches the leader first and then the partners in order. Health is not looked at, so a caller
// that needs a living partner must test it, as Declare does. Null when there is no map, no such
// type or nobody of that type.
CActor* FindPartyPartner(const CActor& member, std::int32_t friendType)
{
    const CDungeonMap* map = member.Manager().GetMap();
    const std::int32_t type = FriendTypeToActorType(friendType);
    if (!map || type < 0)
        return nullptr;
    std::vector<IGameObj*> party{map->Leader};
    // Takes just the first PartnerCount entries as party members. Empty places, the leader's
    // included, are skipped by the null test in the loop.
    party.insert(party.end(), map->Partners.begin(), map->Partners.begin() + map->PartnerCount);
    for (IGameObj* object : party)
        if (object && object->GetGameObjType() == kGameObjActor && map->Host().ActorType(object) == type)
            return static_cast<CActor*>(object);
    return nullptr;
}

// Item and container are kept twice: as pointers for building the commands and as handles for
// Finish, which runs after the effect.
CUseItemAction::CUseItemAction(CActor* user, IItemImpl* item, IItemImpl* target, IItemImpl* container,
                               ICutInPlayer* cutIns)
    : ActAction(user), user_(user), item_(item), target_(target), container_(container), cutIns_(cutIns),
      itemHandle_(item), containerHandle_(container)
{
}

// Answers true on each path, refusals included; a refused use holds just its message and does not
// reach Finish, so nothing is spent. The order of the checks decides which message appears.
bool CUseItemAction::Prepare()
{
    commands.Clear();
    if (!user_ || !item_)
        return true;
    const ActorRunContext* run = user_->run;
    const std::int32_t category = item_->GetCategory();
    const std::string name = NameOf(item_);
    // Silence stops what needs the mouth: eating, drinking and declaring. Tags, containers and
    // orbs can still be used.
    if (user_->conditions.IsActive(Silence) && (category == Food || category == Drug || category == Card)) {
        Log(commands, run, Format("%sは、口が使えない！", user_->GetName()), 0.0f);
        return true;
    }
    if (RefuseFrozenOrCursed(commands, run, container_ ? container_ : HoldingContainer(item_)))
        return true;
    const UseTexts& texts = TextsOf(category);
    // Tested before the curse, so an item that is both frozen and cursed gives the frozen message.
    if (item_->HasStatus(kFrozen)) {
        Refuse(commands, run, Format(texts.frozen, name.c_str()), false);
        return true;
    }
    if (item_->HasStatus(kCursed)) {
        Refuse(commands, run, Format(texts.cursed, name.c_str()), true);
        return true;
    }
    if (category == Sukima) {
        const auto* sukima = dynamic_cast<const CSukimaImpl*>(item_);
        // A container with no free place is refused here, before any motion or message of use is
        // queued.
        if (sukima && sukima->FreePlaces() <= 0) {
            Log(commands, run, Format("%sは使えなかった。", name.c_str()), 0.0f);
            return true;
        }
    }
    // Stays null for an item that is not on the floor, and then the hiding here and the showing
    // after the effect are both skipped.
    IGameObj* floorItem = nullptr;
    if (item_->GetHolderKind() == eItemHolder::Floor && map) {
        floorItem = dynamic_cast<CItem*>(static_cast<IFloorItemHolder*>(item_->GetHolder()));
        const GameObjHandle handle(&map->Host(), floorItem);
        Call(commands, 0.0f, [handle] {
            if (IGameObj* shown = handle.Get())
                shown->SetVisible(false);
        });
    }
    // Revealing a disguise takes the place of the normal motion and effect, but Finish still runs,
    // so the item is spent.
    if (item_->IsDisguise()) {
        item_->RevealDisguise(&commands, user_);
        Call(commands, 0.0f, [this] { Finish(); });
        return true;
    }
    // Must come before Use: it queues the presentation and returns how long the effect has to wait
    // to match the motion.
    const float d = AddUseSteps();
    item_->Use(&commands, user_, target_, d);
    // Separates the effect from the closing steps, so the floor item reappears and the item is
    // spent after the effect and not during it.
    commands.AddCommand(new CCmdWait(true, 0.0f));
    if (floorItem && map) {
        // The effect may have destroyed the floor object; the handle then gives null and nothing
        // is shown.
        const GameObjHandle handle(&map->Host(), floorItem);
        Call(commands, 0.0f, [handle] {
            if (IGameObj* shown = handle.Get())
                shown->SetVisible(true);
        });
    }
    Call(commands, 0.0f, [this] { Finish(); });
    // Category and kind are read now, while the item still exists; Finish may destroy it later.
    if (EventRecord* record = user_->GetEvent(kEventModeUseItem); record && run && run->actions) {
        record->value1 = category;
        record->value2 = item_->GetKind();
        run->actions->event(user_, nullptr, *record);
    }
    return true;
}

// Announces what an unidentified item really is, and does nothing for one already known. Both
// names are read at once, while NameOf still gives the unidentified name. Food passes false: its
// message appears but no Identify step is queued.
void CUseItemAction::Reveal(bool identify)
{
    if (!item_->IsUnidentified())
        return;
    Log(commands, user_->run, Format("なんと、\n%sは%sだった！", NameOf(item_).c_str(), item_->GetName()), 0.0f);
    if (identify) {
        Call(commands, 0.0f, [used = ItemHandle(item_)] {
            if (IItemImpl* item = used.Get())
                item->Identify();
        });
    }
}

// Queues the motion, sounds and messages of the category and returns the delay in seconds before
// the item's effect.
float CUseItemAction::AddUseSteps()
{
    const ActorRunContext* run = user_->run;
    CActor* user = user_;
    // Put into words before any identifying step runs, so the message uses the name the player
    // knew when using the item.
    const std::string used = Format(TextsOf(item_->GetCategory()).used, user_->GetName(), NameOf(item_).c_str());
    auto voice = [&](CActor* who, std::int32_t group) {
        Call(commands, 0.0f, [voiced = GameObjHandle(&map->Host(), who), group] {
            if (auto* actor = dynamic_cast<CActor*>(voiced.Get()))
                actor->PlaySystemVoice(group);
        });
    };
    auto m = [&](std::int32_t row) { return user->GetMotionDuration(row); };
    switch (item_->GetCategory()) {
    case Food:
        voice(user, kVoiceMeal);
        Log(commands, run, used, 0.0f);
        Reveal(false);
        Sound(commands, run, kSeEat, 0.0f);
        commands.AddCommand(new CCmdPlayAnim(user, kEatMotion, false, 0.0f));
        commands.AddCommand(new CCmdWait(true, 0.25f));
        commands.AddCommand(new CCmdIdleAnim(user, m(kEatMotion) + 0.25f));
        // The effect starts together with the return to the idle pose: a motion of 1.0 seconds
        // gives 1.25 for both.
        return m(kEatMotion) + 0.25f;
    case Drug: {
        const std::int32_t row = DrinkMotionTable(item_->GetKind());
        if (row == 43)
            voice(user, kVoiceMeal);
        Log(commands, run, used, 0.0f);
        Reveal(true);
        Sound(commands, run, kSeEat, 0.0f);
        commands.AddCommand(new CCmdPlayAnim(user, row, false, 0.0f));
        commands.AddCommand(new CCmdWait(true, 0.25f));
        // For kDetonatingPowder no return to the idle pose is queued, though its effect waits just
        // as long as that of other drugs.
        if (item_->GetKind() != kDetonatingPowder)
            commands.AddCommand(new CCmdIdleAnim(user, m(row) + 0.25f));
        return m(row) + 0.25f;
    }
    case Card:
        // Comes first, so that the cut-in and its wait stand ahead of the message and the card
        // motion.
        Declare();
        Log(commands, run, used, 0.0f);
        Reveal(true);
        Sound(commands, run, kSeCard, 0.0f);
        commands.AddCommand(new CCmdPlayAnim(user, kCardMotion, true, 0.0f));
        commands.AddCommand(new CCmdPlayAnim(user, kCardAfterMotion, false, 0.0f));
        // The declaring motion blocks, so the card's commands join the group that starts when
        // it ends: the effect starts at 0 of that group, not a second motion's length later.
        return 0;
    case Tag:
        // A tag that is used on a chosen item is not thrown, so it gets no throwing message and
        // its effect starts at once.
        if (run && run->items && run->items->CheckItemUseFlags(item_, kUseChoose)) {
            Reveal(true);
            return 0;
        }
        Log(commands, run, used, 0.0f);
        // No motion is queued here for a thrown tag; the length of the throwing motion just serves
        // as the delay of its effect.
        return m(kTagMotion);
    case Sukima:
        Log(commands, run, used, 0.0f);
        Sound(commands, run, kSeSuccess, 0.0f);
        commands.AddCommand(new CCmdPlayAnim(user, kSukimaMotion, false, 0.0f));
        commands.AddCommand(new CCmdIdleAnim(user, m(kSukimaMotion)));
        Reveal(true);
        return m(kSukimaMotion);
    case Orb:
        Log(commands, run, used, 0.0f);
        Reveal(true);
        Sound(commands, run, kSeSuccess, 0.0f);
        return 0;
    case Other:
        Log(commands, run, used, 0.0f);
        Sound(commands, run, kSeSuccess, 0.0f);
        return 0;
    default:
        Log(commands, run, Format("%s は 使ってはいけないものを使った。", user_->GetName()), 0.0f);
        Sound(commands, run, kSeWrong, 0.0f);
        return 0;
    }
}

// Queues the voice and cut-in of a card before its motion. A partner's card speaks through that
// partner, the kinds with a cut-in of their own through the user, and the rest have the user's
// voice alone.
void CUseItemAction::Declare()
{
    const ActorRunContext* run = user_->run;
    const std::int32_t kind = item_->GetKind();
    auto voice = [&](CActor* who) {
        Call(commands, 0.0f, [voiced = GameObjHandle(&map->Host(), who)] {
            if (auto* actor = dynamic_cast<CActor*>(voiced.Get()))
                actor->PlaySystemVoice(kVoiceDeclare);
        });
    };
    for (const Declaration& card : kPartnerCards) {
        if (kind < card.firstKind || kind > card.lastKind)
            continue;
        CActor* partner = FindPartyPartner(*user_, card.friendType);
        // Without a living partner of that type the card is declared with no voice or cut-in, and
        // its use goes on as usual.
        if (partner && partner->status.hp > 0) {
            // Takes effect while the commands are built, unlike the sound, voice and cut-in around
            // it, which are queued.
            partner->AddFriendship(kFriendshipDeclared, *partner, 1.0f);
            Sound(commands, run, kSeDeclare, 0.0f);
            voice(partner);
            commands.AddCommand(new CCmdPlayCutIn(cutIns_, card.cutIn, true));
            // Holds back the message and the card motion for 0.7 seconds while the cut-in plays.
            commands.AddCommand(new CCmdWait(true, 0.7f));
        }
        return;
    }
    if (kind >= kFirstSelfCutInCard && kind <= kLastSelfCutInCard) {
        Sound(commands, run, kSeDeclare, 0.0f);
        voice(user_);
        commands.AddCommand(new CCmdPlayCutIn(cutIns_, kSelfCardCutIn, true));
        commands.AddCommand(new CCmdWait(true, 0.7f));
        return;
    }
    if (kind != kOtsdarva)
        voice(user_);
}

// Decides what a use costs the item. A tag loses one use, a container normally stays, and other
// items are destroyed unless the user's amulet spares them.
void CUseItemAction::UseUp(IItemImpl& item)
{
    CDungeonItemManager* registry = ItemRegistry();
    const std::int32_t category = item.GetCategory();
    if (category == Tag) {
        SpendTagUse(map, &item);
    } else if (category == Sukima) {
        const auto* sukima = dynamic_cast<const CSukimaImpl*>(&item);
        if (item.GetKind() == kUseItemActionShelterSukima) {
            // Charged before the item is destroyed, since the price is read from the item itself.
            if (item.IsUnpaid())
                Charge(map, item.GetBuyPrice());
            if (registry)
                registry->DestroyItem(&item, false);
        } else if (item.GetKind() == kMonsterSukima && sukima && sukima->GetPlaces() == 0 && registry) {
            // This container kind goes once it has no places left; with places remaining it stays.
            registry->DestroyItem(&item, false);
        }
    } else {
        if (item.IsUnpaid())
            Charge(map, item.GetBuyPrice());
        IItemImpl* amulet = user_->GetAmulet();
        // Adds the amulet's own kMiracle orbs and its fixed ones; without an amulet the count is 0
        // and the item is used up as usual.
        const std::int32_t miracle =
            amulet ? user_->ItemOrbCount(kMiracle, amulet) + user_->FixedOrbCount(kMiracle, amulet) : 0;
        // Orb and Other items are destroyed whatever the amulet holds. For the rest, one kMiracle
        // is enough to keep the item, at the risk that the amulet crumbles instead.
        if (category == Orb || category == Other || miracle < 1) {
            if (registry)
                registry->DestroyItem(&item, false);
        } else if (user_->run && user_->run->random && user_->run->random->NextIntRange(1, 100) <= kCrumbleChance) {
            // The order matters: the name is read while the amulet exists, and it is taken off
            // before it is destroyed, so the user is not left wearing a destroyed item.
            LogNow(user_->run, Format("%sは崩れおちてしまった", NameOf(amulet).c_str()));
            user_->UnequipAmulet();
            if (registry)
                registry->DestroyItem(amulet, false);
        }
    }
}

// The last step of a use. Item and container are tested separately, so the container loses its
// place even when the effect has already destroyed the item.
void CUseItemAction::Finish()
{
    if (IItemImpl* item = itemHandle_.Get())
        UseUp(*item);
    if (IItemImpl* container = containerHandle_.Get()) {
        RemovePlace(container);
        // An unpaid container is charged for the place just used up, not for its whole price.
        if (container->IsUnpaid())
            Charge(map, PricePerPlace(container));
    }
}
