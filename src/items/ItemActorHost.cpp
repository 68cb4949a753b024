#include "items/ItemActorHost.h"

#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemDescTable.h"

std::int32_t ItemActorHost::Category(const IItemImpl* item) { return item ? item->GetCategory() : -1; }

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

std::int32_t ItemActorHost::FloorItemCategory(const IGameObj*) { return -1; }

std::int32_t ItemActorHost::WeaponTexType(const IItemImpl* item)
{
    return item && item->GetCategory() == Weapon ? GetWeaponTexType(item->GetKind(), 0) : 0;
}

std::int32_t ItemActorHost::WeaponEffectId(const IItemImpl* item)
{
    const WeaponDesc* desc = item && item->GetCategory() == Weapon ? GetWeaponDesc(item->GetKind()) : nullptr;
    return desc && !desc->ranks.empty() ? desc->ranks[0].strikeEffect : -1;
}

std::int32_t ItemActorHost::ShieldTexType(const IItemImpl* item)
{
    return item && item->GetCategory() == Shield ? GetShieldTexType(item->GetKind(), 0) : 0;
}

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

std::int32_t ItemActorHost::Growth(const IItemImpl*) { return 0; }
std::int32_t ItemActorHost::Correction(const IItemImpl*) { return 0; }
void ItemActorHost::SetCorrection(IItemImpl*, std::int32_t) {}
bool ItemActorHost::IsBlessed(const IItemImpl* item) { return item && item->HasStatus(kItemBlessed); }
