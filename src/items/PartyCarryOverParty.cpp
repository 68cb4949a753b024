// The carry-over record's work on actors and items: capturing the party on a Stronghold floor,
// putting it back on the first floor of the next dungeon, and the items kept from a failed run.
#include "app/PartyCarryOver.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"

#include <algorithm>

namespace {

// KeepItem destroys an item with this ability instead of keeping it.
constexpr std::int16_t kPartyCarryOverPartyRestoration = 94;

/// The map's leader followed by its partners (at most two), as actors.
std::vector<CActor*> PartyOf(const CDungeonMap& map)
{
    std::vector<CActor*> party;
    if (auto* leader = dynamic_cast<CActor*>(map.Leader))
        party.push_back(leader);
    // The clamp keeps the index inside Partners whatever the map's count says. A slot that holds
    // no actor is skipped and later partners move up, so a position in the result is not a partner
    // slot number.
    const std::int32_t partners = std::clamp(map.PartnerCount, 0, static_cast<std::int32_t>(CDungeonMap::kMaxPartners));
    for (std::int32_t i = 0; i < partners; ++i)
        if (auto* partner = dynamic_cast<CActor*>(map.Partners[static_cast<std::size_t>(i)]))
            party.push_back(partner);
    return party;
}

// Current HP and strength are not recorded, because RestoreBody fills both up. The three equipment
// pointers are read before StashAll moves the inventory into the entry; they only remember which
// of the items were worn.
void Capture(PartyCarryOver::ActorEntry& entry, CActor& actor)
{
    const ActorStatus& status = actor.status;
    entry.Category = status.category;
    entry.MaxHpBase = status.maxHpBase;
    entry.MaxHpRate = status.maxHpRate;
    entry.MaxHpBonus = status.maxHpBonus;
    entry.Satiety = status.satiety;
    entry.MaxSatiety = status.maxSatiety;
    entry.MaxStrength = status.maxStrength;
    entry.StrengthBonus = status.strengthBonus;
    entry.Level = status.level;
    entry.Experience = static_cast<std::int32_t>(status.experience);
    entry.BaseAttack = status.baseAttack;
    entry.BaseDefence = status.baseDefence;
    entry.Weapon = actor.GetWeapon();
    entry.Shield = actor.GetShield();
    entry.Amulet = actor.GetAmulet();
    InventoryOf(actor).StashAll(entry.StashedItems);
}

/// Gives the stashed items back and puts the captured equipment on (what the actor no longer
/// holds, or of the wrong category, is only taken off).
void RestoreItems(PartyCarryOver::ActorEntry& entry, CActor& actor, bool equip)
{
    // The items must be back in the inventory before the Equip calls, which accept only what the
    // actor holds.
    InventoryOf(actor).RestoreAll(entry.StashedItems);
    if (!equip)
        return;
    actor.EquipWeapon(entry.Weapon);
    actor.EquipShield(entry.Shield);
    actor.EquipAmulet(entry.Amulet);
}

// Maxima come first: HP is filled from GetMaxHp once base, rate and bonus are written, and
// strength from StrengthCeiling once its maximum and bonus are. With another order the actor would
// be filled to the limits it had before the restore.
void RestoreBody(const PartyCarryOver::ActorEntry& entry, CActor& actor)
{
    actor.status.SetMaxHpBase(entry.MaxHpBase);
    actor.SetMaxHpRate(entry.MaxHpRate);
    actor.SetMaxHpBonus(entry.MaxHpBonus);
    actor.SetHp(actor.status.GetMaxHp());
    actor.SetMaxStrength(entry.MaxStrength);
    actor.status.SetStrengthBonus(entry.StrengthBonus);
    actor.SetStrength(actor.status.StrengthCeiling());
}

void RestoreSatiety(const PartyCarryOver::ActorEntry& entry, CActor& actor)
{
    actor.SetMaxSatiety(entry.MaxSatiety);
    // A player captured at 40 of 120 starts the dungeon at 120, while a partner captured at 40
    // gets 40 back, since a partner's satiety field holds its friendship.
    actor.SetSatiety(actor.status.category == kActorPlayer ? actor.status.maxSatiety : entry.Satiety);
}

void RestoreGrowth(const PartyCarryOver::ActorEntry& entry, CActor& actor)
{
    ActorStatus& status = actor.status;
    // The entry's numbers are wider than the status fields, so each is clamped before the cast. A
    // base defence of 70000 becomes 65535; the bare cast would wrap it to 4464.
    status.level = static_cast<std::uint8_t>(std::clamp(entry.Level, 0, 99));
    status.experience = static_cast<std::uint32_t>(std::clamp(entry.Experience, 0, 9'999'999));
    actor.SetBaseAttack(entry.BaseAttack);
    status.baseDefence = static_cast<std::uint16_t>(std::clamp(entry.BaseDefence, 0, 65535));
}

} // namespace

void PartyCarryOver::CaptureParty(CDungeonMap& map)
{
    PartyCarryOver& record = Instance();
    // Count alone says which entries are valid. Clearing it before the floor check means that a
    // call on any other floor leaves nothing for RestoreParty to apply.
    record.Count = 0;
    if (map.FloorKind != kStrongholdFloor)
        return;
    const std::vector<CActor*> party = PartyOf(map);
    record.Count = static_cast<std::int16_t>(std::min(party.size(), kMaxActors));
    for (std::size_t i = 0; i < static_cast<std::size_t>(record.Count); ++i)
        Capture(record.Entries[i], *party[i]);
}

// Entries are paired with actors by position, so capture and restore both rely on the order
// PartyOf gives. With items barred, the player gets the stashed items back unequipped and keeps
// its present body, satiety and growth; a partner is equipped and gets body and satiety, but no
// growth. Without the bar everyone gets everything.
void PartyCarryOver::RestoreParty(CDungeonMap& map, bool itemsBarred)
{
    PartyCarryOver& record = Instance();
    if (map.FloorKind == kStrongholdFloor || record.Count <= 0)
        return;
    const std::vector<CActor*> party = PartyOf(map);
    // The party may have shrunk or grown since the capture: with 3 entries and 2 actors the third
    // entry is not applied, and an actor without an entry stays as it is.
    const std::size_t count = std::min({party.size(), static_cast<std::size_t>(record.Count), kMaxActors});
    for (std::size_t i = 0; i < count; ++i) {
        ActorEntry& entry = record.Entries[i];
        CActor& actor = *party[i];
        // Partners keep their equipment, body and friendship even where items are barred.
        const bool keepAll = !itemsBarred || actor.status.category == kActorFriend;
        RestoreItems(entry, actor, keepAll);
        if (keepAll) {
            RestoreBody(entry, actor);
            RestoreSatiety(entry, actor);
        }
        if (!itemsBarred)
            RestoreGrowth(entry, actor);
    }
}

void PartyCarryOver::CaptureLeaderItems(CActor& leader)
{
    PartyCarryOver& record = Instance();
    // RestoreLeaderItems ignores the record while Count is 0, so at least one entry must be
    // counted. A larger count stays, which keeps the partners' entries valid; the leader's
    // captured status values are not touched here.
    if (record.Count <= 0)
        record.Count = 1;
    ActorEntry& entry = record.Entries[0];
    entry.Weapon = leader.GetWeapon();
    entry.Shield = leader.GetShield();
    entry.Amulet = leader.GetAmulet();
    InventoryOf(leader).StashAll(entry.StashedItems);
}

void PartyCarryOver::RestoreLeaderItems(CActor& leader)
{
    PartyCarryOver& record = Instance();
    if (record.Count > 0)
        RestoreItems(record.Entries[0], leader, true);
}

void PartyCarryOver::KeepItem(IItemImpl* item)
{
    // A null or unpaid item is refused and stays with its present holder.
    if (!item || item->IsUnpaid())
        return;
    if (item->HasAbility(kPartyCarryOverPartyRestoration)) {
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->DestroyItem(item, true);
        return;
    }
    PartyCarryOver& record = Instance();
    // The item leaves its old holder before the record becomes the new one, so that it is never
    // listed in two places.
    item->DetachFromHolder();
    record.KeptItems.push_back(item);
    item->SetHolder(eItemHolder::Aside, &record);
    dropKeptItems_ = &PartyCarryOver::DropKeptItems;
}

void PartyCarryOver::TakeKeptItems(std::vector<IItemImpl*>& out)
{
    PartyCarryOver& record = Instance();
    for (IItemImpl* item : record.KeptItems) {
        // Clearing the holder hands the item to the caller. The list is emptied afterwards, so a
        // later DropKeptItems cannot destroy what was taken.
        item->SetHolder(eItemHolder::None, nullptr);
        out.push_back(item);
    }
    record.KeptItems.clear();
}

void PartyCarryOver::DropKeptItems()
{
    PartyCarryOver& record = Instance();
    std::vector<IItemImpl*> kept;
    // The record's list is emptied before the first item is destroyed, so nothing that runs during
    // DestroyItem can find a dying item in it or change the list being walked.
    kept.swap(record.KeptItems);
    CDungeonItemManager* registry = ItemRegistry();
    for (IItemImpl* item : kept) {
        item->SetHolder(eItemHolder::None, nullptr);
        if (registry)
            registry->DestroyItem(item, false);
    }
}
