/*
 * Answers the actors' questions about items and carries out their requests by passing them to the
 * item itself, the description tables, the actor's inventory or the item registry. Callers deal in
 * plain IItemImpl pointers, and a null item mostly yields a neutral result such as 0, -1, false or
 * an empty list. The registry is looked up again on each call that needs it, and its absence is
 * tolerated. The only state held here is what the run fills in: the enemy item rows and their
 * switch, the floor index and the curse callback.
 */
#include "items/ItemActorHost.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/StatusDefinition.h"
#include "game/objects/CGameObjManager.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemDescTable.h"

#include <algorithm>

namespace {

// Null counts as rank 0, so the texture and row lookups below can call this without a check of
// their own.
std::int32_t RankOf(const IItemImpl* item) { return item ? item->GetRank() : 0; }

// The weapon's current rank row; null without one.
const RankDesc* WeaponRow(const IItemImpl* weapon)
{
    // The category is tested first because a kind number only has meaning within its category: the
    // same number can also name a shield.
    const WeaponDesc* desc = weapon && weapon->GetCategory() == Weapon ? GetWeaponDesc(weapon->GetKind()) : nullptr;
    // A negative rank turns into a huge unsigned value, so the single comparison with the row
    // count rejects it as well as a rank past the end.
    const std::size_t rank = static_cast<std::size_t>(RankOf(weapon));
    return desc && rank < desc->ranks.size() ? &desc->ranks[rank] : nullptr;
}

} // namespace

std::int32_t ItemActorHost::Category(const IItemImpl* item) { return item ? item->GetCategory() : -1; }

// Goes by the item's owner pointer; the actor's inventory list is not searched.
bool ItemActorHost::IsInInventoryOf(const IItemImpl* item, const CActor& actor)
{
    return item && item->GetOwner() == &actor;
}

std::int32_t ItemActorHost::CountAbility(const IItemImpl* item, std::int32_t ability)
{
    return item ? item->CountAbility(static_cast<std::int16_t>(ability)) : 0;
}

std::int32_t ItemActorHost::CountFixedAbility(const IItemImpl* item, std::int32_t ability)
{
    return item ? item->CountFixedAbility(static_cast<std::int16_t>(ability)) : 0;
}

std::uint32_t ItemActorHost::AbilityFlags(std::int32_t ability)
{
    const AbilityDesc* desc = GetAbilityDesc(ability);
    return desc ? desc->flags : 0;
}

// The cast gives null both for a null pointer and for an object that is not a CItem, so those
// cases and an empty CItem all end in -1.
std::int32_t ItemActorHost::FloorItemCategory(const IGameObj* floorItem)
{
    const auto* object = dynamic_cast<const CItem*>(floorItem);
    return object && object->GetItem() ? object->GetItem()->GetCategory() : -1;
}

std::int32_t ItemActorHost::WeaponTexType(const IItemImpl* item)
{
    return item && item->GetCategory() == Weapon ? GetWeaponTexType(item->GetKind(), RankOf(item)) : 0;
}

std::int32_t ItemActorHost::WeaponEffectId(const IItemImpl* item)
{
    const RankDesc* row = WeaponRow(item);
    return row ? row->strikeEffect : -1;
}

std::int32_t ItemActorHost::ShieldTexType(const IItemImpl* item)
{
    return item && item->GetCategory() == Shield ? GetShieldTexType(item->GetKind(), RankOf(item)) : 0;
}

// Only tables 0 and 1 exist, and another number gives an empty list. The vector is a copy, but the
// rows it points to stay owned elsewhere.
std::vector<const DropRow*> ItemActorHost::EnemyItemRows(std::int32_t table)
{
    return table == 0 || table == 1 ? enemyItemRows[static_cast<std::size_t>(table)] : std::vector<const DropRow*>{};
}

IItemImpl* ItemActorHost::CreateFromDropRow(const DropRow& row)
{
    CDungeonItemManager* registry = ItemRegistry();
    return registry ? registry->CreateFromDropRow(row) : nullptr;
}

void ItemActorHost::PutInInventory(CActor& actor, IItemImpl* item)
{
    InventoryOf(actor).Add(item);
}

// Without a callback installed, the item is left as it is.
void ItemActorHost::RollEquipmentCurse(IItemImpl* item)
{
    if (rollEquipmentCurse)
        rollEquipmentCurse(item);
}

void ItemActorHost::Equip(IItemImpl* item)
{
    if (item)
        item->Equip();
}

void ItemActorHost::Unequip(IItemImpl* item)
{
    if (item)
        item->Unequip();
}

std::int32_t ItemActorHost::Growth(const IItemImpl* item)
{
    return item ? item->GetGrowth() : 0;
}

std::int32_t ItemActorHost::Correction(const IItemImpl* item)
{
    return item ? item->GetCorrection() : 0;
}

void ItemActorHost::SetCorrection(IItemImpl* item, std::int32_t correction)
{
    if (item)
        item->SetCorrection(correction);
}
bool ItemActorHost::IsBlessed(const IItemImpl* item) { return item && item->HasStatus(kItemBlessed); }

std::int32_t ItemActorHost::Kind(const IItemImpl* item) { return item ? item->GetKind() : -1; }
bool ItemActorHost::IsCursed(const IItemImpl* item) { return item && item->HasStatus(kItemCursed); }
std::int32_t ItemActorHost::Amount(const IItemImpl* item) { return item ? item->GetAmount() : 0; }

std::int32_t ItemActorHost::CountCarriedItems(const CActor& actor)
{
    return actor.inventory ? actor.inventory->Count() : 0;
}

// The result tells whether the ability was there to remove, so a caller can tell a change from a
// request that did nothing.
bool ItemActorHost::RemoveAbility(IItemImpl* item, std::int32_t ability)
{
    if (!item || !item->HasAbility(static_cast<std::int16_t>(ability)))
        return false;
    item->RemoveAbility(static_cast<std::int16_t>(ability));
    return true;
}

std::vector<std::int32_t> ItemActorHost::Abilities(const IItemImpl* item)
{
    return item ? std::vector<std::int32_t>(item->GetAbilities().begin(), item->GetAbilities().end())
                : std::vector<std::int32_t>{};
}

// For a worn item, the old effects must go while the old list is still in place, and the new ones
// come after the swap. Replacing {3, 5} by {5, 9} removes the effects of 3 and 5, then applies
// those of 5 and 9; swapping first would leave 3 active on the wearer. An unworn item changes only
// its list and capacity.
void ItemActorHost::SetAbilities(IItemImpl* item, const std::vector<std::int32_t>& abilities)
{
    if (!item)
        return;
    const bool worn = item->HasStatus(kItemEquipped);
    // The loop runs over a copy, so it stays valid even if an effect call alters the item's own
    // list.
    if (worn)
        for (std::int16_t id : std::vector<std::int16_t>(item->GetAbilities()))
            item->RemoveAbilityEffect(id);
    item->SetAbilityList(std::vector<std::int16_t>(abilities.begin(), abilities.end()));
    if (worn)
        for (std::int16_t id : std::vector<std::int16_t>(item->GetAbilities()))
            item->ApplyAbilityEffect(id);
    item->UpdateAbilityCapacity();
}

// Same as the two-argument overload with restoration set to true. Without a registry the item is
// not destroyed.
void ItemActorHost::DestroyItem(IItemImpl* item)
{
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(item, true);
}

IItemImpl* ItemActorHost::FloorItemOf(IGameObj* floorItem)
{
    auto* object = dynamic_cast<CItem*>(floorItem);
    return object ? object->GetItem() : nullptr;
}

// Items of other categories are ignored, so this cannot trigger the Apply of, say, a tag.
void ItemActorHost::ApplyPower(IItemImpl* power, CActor& actor)
{
    if (power && power->GetCategory() == Power)
        power->Apply(&actor);
}

// Without a rank row the caller gets a default StrikeLook. A negative strikeEffect likewise keeps
// the default effect and colour, while the sounds and flags are still taken from the row.
IActorItemHost::StrikeLook ItemActorHost::WeaponStrikeLook(const IItemImpl* weapon)
{
    StrikeLook look;
    const RankDesc* row = WeaponRow(weapon);
    if (!row)
        return look;
    const RankDesc& rank = *row;
    if (rank.strikeEffect >= 0) {
        look.effectId = rank.strikeEffect;
        look.colour = static_cast<std::int32_t>(rank.strikeEffectColor);
    }
    look.hitSe = rank.strikeValueB;
    look.swingSe = rank.strikeValueA;
    // Only these two bits are passed on: a row value of 7 comes out as 6.
    look.flags = static_cast<std::uint32_t>(rank.strikeFlags) & 0x6; // THRUST 2, GOURD 4
    return look;
}

// Picks a row first, then has the registry make the item from it. Both ways of picking draw from
// the victim's run, so a victim without a run drops nothing. The weighted pick also needs a floor
// description, whereas the unique pick can do without one.
IItemImpl* ItemActorHost::PickDrop(const CActor& victim, bool unique)
{
    CDungeonItemManager* registry = ItemRegistry();
    CDungeonMap* map = victim.Manager().GetMap();
    Kavra::Random::IKavraRandomGenerator* random = victim.run ? victim.run->random : nullptr;
    if (!registry || !random)
        return nullptr;
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    const DropRow* row = nullptr;
    // Floor numbers start at 1 and the index at 0: floor 5 gives 4, and the clamp keeps floor 0 at
    // 0. Without a description, the run's floorIndex stands in.
    if (unique)
        row = PickUniqueDrop(victim.statusDef, description ? std::max(description->FloorNumber - 1, 0) : floorIndex, *random);
    else if (description)
        row = PickWeightedEntry(description->FloorDrops[DungeonDescription::Items], *random);
    if (!row)
        return nullptr;
    IItemImpl* item = registry->CreateFromDropRow(*row);
    // The curse is rolled by the map here, not by the rollEquipmentCurse callback.
    if (map)
        map->RollEquipmentCurse(item);
    return item;
}

// The cast filters out null and items that are not traps, for which nothing happens.
void ItemActorHost::RevealTrap(IItemImpl* trap)
{
    if (auto* kind = dynamic_cast<CTrapImpl*>(trap))
        kind->QueueRevealByStrike();
}

IActorItemHost::SpriteCut ItemActorHost::PowerSprite(std::int32_t kind, bool trip)
{
    constexpr std::int32_t kCellSize = 128, kCellsPerRow = 8, kFirstPowerCell = 15, kTripCell = 14;
    // The kind is clamped to 0 or 1, giving cell 15 or 16. Cell 16 is column 0 of row 2, so its
    // rectangle runs from (0, 256) to (128, 384); the trip cell 14 starts at (768, 128).
    const std::int32_t cell = trip ? kTripCell : kFirstPowerCell + std::clamp(kind, 0, 1);
    SpriteCut cut;
    cut.key = 0;
    cut.left = static_cast<float>(kCellSize * (cell % kCellsPerRow));
    cut.top = static_cast<float>(kCellSize * (cell / kCellsPerRow));
    cut.right = cut.left + kCellSize;
    cut.bottom = cut.top + kCellSize;
    return cut;
}

IItemImpl* ItemActorHost::CreateItem(std::int32_t category, std::int32_t kind)
{
    CDungeonItemManager* registry = ItemRegistry();
    return registry ? registry->CreateItem(category, kind) : nullptr;
}

std::int32_t ItemActorHost::Serial(const IItemImpl* item) { return item ? item->GetSerial() : -1; }

IItemImpl* ItemActorHost::FindBySerial(std::int32_t serial)
{
    CDungeonItemManager* registry = ItemRegistry();
    return registry ? registry->FindBySerial(serial) : nullptr;
}

// An actor without an inventory still writes a count of zero, so the block is present and
// LoadInventory reads it as empty. Leaving it out would shift everything read afterwards.
void ItemActorHost::SaveInventory(const CActor& actor, Serializer& out)
{
    if (actor.inventory)
        actor.inventory->Save(out);
    else
        out.WriteDword(0);
}

void ItemActorHost::LoadInventory(CActor& actor, Deserializer& in)
{
    InventoryOf(actor).Load(in);
}

// Any value of which other than 0 is looked up as a shield. On failure out is left untouched, so
// callers must check the result before using it.
bool ItemActorHost::HeldItemRowOf(std::int32_t which, std::int32_t itemType, std::int32_t row, HeldItemRow& out)
{
    const WeaponDesc* desc = which == 0 ? GetWeaponDesc(itemType) : GetShieldDesc(itemType);
    if (!desc || row < 0 || row >= static_cast<std::int32_t>(desc->ranks.size()))
        return false;
    const RankDesc& rank = desc->ranks[static_cast<std::size_t>(row)];
    out.flags = static_cast<std::uint32_t>(rank.strikeFlags);
    out.glowSet = rank.heldSprite;
    out.glowColour = rank.heldSpriteColor;
    out.texture = rank.texType;
    return true;
}

std::int32_t ItemActorHost::Rank(const IItemImpl* item)
{
    return RankOf(item);
}

// Null answers both a missing inventory and an index out of range, so callers can pass an index
// that may have gone stale.
IItemImpl* ItemActorHost::CarriedItem(const CActor& actor, std::int32_t index)
{
    if (!actor.inventory || index < 0 || index >= actor.inventory->Count())
        return nullptr;
    return actor.inventory->Items()[static_cast<std::size_t>(index)];
}

bool ItemActorHost::IsTrapRevealed(const IItemImpl* trap)
{
    const auto* kind = dynamic_cast<const CTrapImpl*>(trap);
    return kind && kind->revealed != 0;
}

bool ItemActorHost::CheckItemUseFlags(const IItemImpl* item, std::uint32_t flags)
{
    // The leading :: picks the free function; without it the name would find this member instead.
    return item && ::CheckItemUseFlags(item->GetCategory(), item->GetKind(), flags);
}

// Free places alone are not enough: the container's kind must also carry the flag for taking
// items.
bool ItemActorHost::ContainerHasRoom(const IItemImpl* container)
{
    constexpr std::uint32_t kTakesItems = 2;
    if (!container || container->GetCategory() != Sukima || !SukimaKindHasFlags(container->GetKind(), kTakesItems))
        return false;
    // The places a container holds, not the abilities it may carry.
    return container->FreePlaces() > 0;
}

std::int32_t ItemActorHost::ContentsCount(const IItemImpl* container)
{
    const std::vector<IItemImpl*>* contents = container ? container->Contents() : nullptr;
    return contents ? static_cast<std::int32_t>(contents->size()) : 0;
}

// The list is a copy, so callers can loop over it while moving items in or out of the container.
// The items themselves are not copied.
std::vector<IItemImpl*> ItemActorHost::ContentsOf(const IItemImpl* container)
{
    const std::vector<IItemImpl*>* contents = container ? container->Contents() : nullptr;
    return contents ? *contents : std::vector<IItemImpl*>{};
}

void ItemActorHost::ExchangeHolder(IItemImpl* item, IItemImpl* other)
{
    if (item && other)
        item->ExchangeHolder(other);
}

// Returns false for anything but a tag and leaves it unchanged. The emptied tag is not destroyed
// here.
bool ItemActorHost::UseUpTag(IItemImpl* tag)
{
    if (!tag || tag->GetCategory() != Tag)
        return false;
    tag->SetDropValue(0); // a tag's value is its uses
    return true;
}

// Also a copy, so removing items from the inventory during a loop over it does not disturb the
// loop.
std::vector<IItemImpl*> ItemActorHost::InventoryItems(const CActor& actor)
{
    return actor.inventory ? actor.inventory->Items() : std::vector<IItemImpl*>{};
}

IItemImpl* ItemActorHost::RemoveFromInventory(CActor& actor, IItemImpl* item)
{
    return actor.inventory && item ? actor.inventory->Remove(item) : nullptr;
}

// Thawing goes through the owner's inventory, so an item without an owner, or whose owner has no
// inventory, yields false. FreezeItem has no such condition and sets the status on the item
// directly.
bool ItemActorHost::ThawItem(IItemImpl* item)
{
    CActor* owner = item ? item->GetOwner() : nullptr;
    return owner && owner->inventory && owner->inventory->ThawItem(item);
}

bool ItemActorHost::IsEquipped(const IItemImpl* item) { return item && item->HasStatus(kItemEquipped); }

bool ItemActorHost::IsFrozen(const IItemImpl* item) { return item && item->HasStatus(kItemFrozen); }

void ItemActorHost::FreezeItem(IItemImpl* item)
{
    if (item)
        item->SetStatus(kItemFrozen);
}

void ItemActorHost::FloorChanged(IItemImpl* item, std::int32_t oldFloor, std::int32_t newFloor, std::int32_t turn)
{
    if (item)
        item->OnFloorChanged(oldFloor, newFloor, turn);
}

// Lets the caller decide on restoration, which the one-argument overload fixes to true.
void ItemActorHost::DestroyItem(IItemImpl* item, bool restoration)
{
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(item, restoration);
}

bool ItemActorHost::IsUnpaid(const IItemImpl* item) { return item && item->IsUnpaid(); }

std::int32_t ItemActorHost::BuyPrice(const IItemImpl* item) { return item ? item->GetBuyPrice() : 0; }

std::string ItemActorHost::DisplayName(const IItemImpl* item)
{
    const char* name = item ? item->GetDisplayName() : nullptr;
    // A std::string must not be built from a null pointer, so a missing item or name becomes an
    // empty string.
    return name ? name : "";
}
