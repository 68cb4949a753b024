// What happens when an object arrives on a cell: cell events, stairs and picking items up.

#include "dungeon/map/CDungeonMap.h"

#include "app/GameProgressData.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <string>

namespace {

// These are compared with the category the host reports in StepOnItem: the first three end the
// step without a message, while Stair takes the event path.
enum DungeonMapArrivalItemCategoryId : std::int32_t { DungeonMapArrivalTrap = 10, Power = 11, Newspaper = 12, Stair = 13 };
enum EventTypeId : std::int32_t { StairEvent = 1, StairExEvent = 2 };

constexpr std::int32_t kPlayerCategory = 0;
constexpr std::int32_t kDungeonMapArrivalInventoryLimit = 20;
// Rolled against 1 to 100 inclusive, so 20 of the 100 equally possible results succeed.
constexpr std::int32_t kPsychographyPercent = 20;
constexpr std::int32_t kPickUpSound = 17;
constexpr std::int32_t kMoneySound = 32;
constexpr std::uint32_t kHudDashMarker = 0x10;

constexpr const char* kPickedUp = "%sをひろった。";
constexpr const char* kSteppedOn = "%sの上にのった。";
constexpr const char* kInventoryFull = "持ち物がいっぱいで、ひろえない。\n%sの上にのった。";
constexpr const char* kTooHeavy = "重くて、ひろうことができない！";

} // namespace

// Only the first "%s" is replaced, by plain text substitution rather than printf, so a percent
// sign inside an item name is harmless. A format without the marker, such as kTooHeavy, goes out
// unchanged, and a null item or null name leaves an empty gap.
void CDungeonMap::AddLog(const char* format, const IGameObj* floorItem)
{
    std::string text = format;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        const char* name = floorItem ? floorItem->GetName() : nullptr;
        text.replace(at, 2, name ? name : "");
    }
    host_.AddMessage(text);
}

bool CDungeonMap::TriggerCellEvent(IGameObj* object)
{
    const CCell* cell = GetCell(object->cell.x, object->cell.y);
    // An event with any other mode is ignored here; the take-item kind, for example, is looked up
    // on the floor item in PickUpItem.
    if (!cell || !cell->Event || cell->Event->mode != kEventModeOnCell)
        return false;
    return host_.PushEventAction(object, *cell->Event);
}

bool CDungeonMap::StepOnItem(IGameObj* actor)
{
    const CCell* cell = GetCell(actor->cell.x, actor->cell.y);
    IGameObj* floorItem = cell ? cell->Occupant(kGameObjItem) : nullptr;
    if (!floorItem)
        return false;
    const IFloorMapHost::FloorItemFacts facts = host_.DescribeFloorItem(floorItem);
    if (facts.Category == DungeonMapArrivalTrap || facts.Category == Power || facts.Category == Newspaper)
        return false;
    // Read before the stair test because Berserk blocks both stairs and pick-ups, whereas Yukkuri
    // blocks only pick-ups.
    const bool berserk = host_.HasCondition(actor, IFloorMapHost::ActorCondition::Berserk);
    if (facts.Category == Stair) {
        if (berserk)
            return false;
        EventRecord record;
        // Kind 0 gives StairEvent (1); any other kind, say 3, gives StairExEvent (2).
        record.type = facts.Kind == 0 ? StairEvent : StairExEvent;
        host_.PushEventAction(actor, record);
        host_.ClearHudFlags(kHudDashMarker);
        // Stairs are the only way to a true result; a successful pick-up still returns false.
        return true;
    }
    if (berserk || host_.HasCondition(actor, IFloorMapHost::ActorCondition::Yukkuri))
        return false;
    // Tested before the unpaid check, so an actor with the dash key held only gets the message:
    // the item stays and no unpaid-goods flag is raised.
    if (!host_.IsDashKeyReleased(actor)) {
        AddLog(kSteppedOn, floorItem);
    } else if (facts.Unpaid) {
        if (host_.ActorCategory(actor) == kPlayerCategory)
            host_.RaiseUnpaidGoodsFlag(actor);
    } else {
        PickUpItem(floorItem, actor);
    }
    return false;
}

void CDungeonMap::PickUpItem(IGameObj* floorItem, IGameObj* actor)
{
    // Comes first so that an item too heavy to lift neither queues its take event nor changes the
    // purse or inventory.
    if (host_.HasCondition(actor, IFloorMapHost::ActorCondition::Gravity)) {
        AddLog(kTooHeavy, floorItem);
        return;
    }
    if (const EventRecord* event = floorItem->GetEvent(kEventModeTakeItem))
        host_.PushEventAction(actor, *event);

    const IFloorMapHost::FloorItemFacts facts = host_.DescribeFloorItem(floorItem);
    if (facts.Money) {
        AddLog(kPickedUp, floorItem);
        host_.RestartSound(kMoneySound);
        GameProgressData& progress = host_.Progress();
        // Added in 64 bits because two large 32-bit amounts, such as 2,000,000,000 each, would
        // overflow before the cap applies. The popup below still shows the full amount, even when
        // the cap cuts it.
        const std::int64_t purse = static_cast<std::int64_t>(progress.Purse) + facts.Amount;
        progress.Purse = static_cast<std::int32_t>(std::min<std::int64_t>(purse, GameProgressData::kMaxMoney));
        host_.ShowMoneyPopup(actor, facts.Amount);
        host_.DestroyHeldItem(floorItem);
        RemoveObject(floorItem);
        host_.Retire(floorItem);
        return;
    }
    // With 19 items the twentieth is still taken; with 20 the floor item stays where it is.
    if (host_.InventoryCount(actor) >= kDungeonMapArrivalInventoryLimit) {
        AddLog(kInventoryFull, floorItem);
        return;
    }
    AddLog(kPickedUp, floorItem);
    host_.RestartSound(kPickUpSound);
    // The wrapper leaves the floor with its item; the item itself lives on in the inventory.
    IItemImpl* item = host_.TakeIntoInventory(actor, floorItem);
    RemoveObject(floorItem);
    host_.Retire(floorItem);
    // The short-circuit means a number is drawn only for an actor with Psychography; swapping the
    // two tests would shift the generator's sequence for everyone else.
    if (host_.HasPsychography(actor) && random_.NextIntRange(1, 100) <= kPsychographyPercent)
        host_.IdentifyItem(item);
    if (item && host_.IsItemUnpaid(item))
        host_.CheckThief();
}
