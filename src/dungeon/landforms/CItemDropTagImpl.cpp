/*
 * Makes whoever steps on it lose items, by two different paths. The player's loose items are
 * scattered by ScatterBelongings over cells that PickScatterCell finds; other actors, friends
 * excepted, may drop one newly rolled item where they stand. The tag is then removed even if
 * nothing fell.
 */
#include "dungeon/landforms/CItemDropTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemDrops.h"
#include "items/ItemTypes.h"

#include <vector>

namespace {

constexpr std::int32_t kDropChance = 30;
constexpr float kDropDelay = 0.2f;
constexpr std::int32_t kLastScatteredCategory = 9;

// A random cell of a random room where an item may lie; false when that room has none.
bool PickScatterCell(CDungeonMap& map, GridPoint& out)
{
    const CRoom* room = map.GetRoom(map.GetRandomRoomIndex());
    if (!room)
        return false;
    std::vector<GridPoint> free;
    // Room bounds are inclusive: X0 = 2 and X1 = 5 covers four columns.
    for (std::int32_t y = room->Y0; y <= room->Y1; ++y)
        for (std::int32_t x = room->X0; x <= room->X1; ++x)
            if (CanPlaceItemOnCell(nullptr, map.GetCell(x, y), map))
                free.push_back({x, y});
    // Also keeps the modulo below from dividing by zero.
    if (free.empty())
        return false;
    out = free[map.Random().Next() % free.size()];
    return true;
}

} // namespace

bool CItemDropTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* actor = LandformSteps::AsActor(arriving);
    if (!actor || actor->status.category == kActorFriend)
        return false;
    // Plays for each actor that triggers the tag, before it is known whether anything will drop.
    HitSteps::AddItemEffectSteps(commands, *actor, 0.0f, false);
    const bool seen = LandformSteps::IsVisible(*owner_, actor->cell);
    // The player's branch moves items already carried; the other one rolls a fresh item with a
    // chance of 30 and takes nothing from an inventory.
    if (actor->status.category == kActorPlayer)
        ScatterBelongings(commands, *actor, seen);
    else if (IItemImpl* item = RollFloorItem(kDropChance, *actor)) {
        if (seen)
            commands.AddCommand(new CCmdIdleAnim(actor, 0.0f));
        LandformSteps::Log(commands, TimedSteps::Format("%sは、%sを落とした。", actor->GetName(),
                                                           item->GetDisplayName()));
        LandformSteps::DropItem(item, actor->cell, kDropDelay);
    }
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}

void CItemDropTagImpl::ScatterBelongings(CCommandController& commands, CActor& player, bool seen)
{
    CDungeonMap* map = owner_->GetMap();
    if (!map)
        return;
    // Items are collected first because Remove below changes the inventory, which must not happen
    // while it is being walked.
    std::vector<IItemImpl*> loose;
    for (IItemImpl* item : InventoryOf(player).Items())
        if (item && !item->HasStatus(kItemEquipped) && item->GetCategory() >= 0 &&
            item->GetCategory() <= kLastScatteredCategory)
            loose.push_back(item);
    // With nothing loose there is no animation or message, but OnEnter still uses up the tag.
    if (loose.empty())
        return;
    if (seen)
        commands.AddCommand(new CCmdIdleAnim(&player, 0.0f));
    for (IItemImpl* item : loose) {
        GridPoint cell;
        // Each item picks its own room, so one full room does not stop the rest.
        if (!PickScatterCell(*map, cell))
            continue; // that room is full: the item stays carried
        // Taken out only once a cell is found, and before the drop, so the item is not both
        // carried and on the floor.
        InventoryOf(player).Remove(item);
        LandformSteps::DropItem(item, cell, kDropDelay);
    }
    LandformSteps::Log(commands,
                       TimedSteps::Format("%sは、あっちこっちに、いろいろなものを、落としてしまった。", player.GetName()));
}
