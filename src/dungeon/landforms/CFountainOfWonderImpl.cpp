/*
 * Swaps the first item that enters, stairs excepted, for a candy. OnEnter rolls the candy kind at
 * once, then queues the item's destruction, the fountain's removal and the new drop in that order.
 */
#include "dungeon/landforms/CFountainOfWonderImpl.h"

#include "app/GameProgressData.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

namespace {
constexpr std::int32_t kWonderCandy = 2, kLargeWonderCandy = 3;
constexpr int kRoute06Clear = 17;
} // namespace

void CFountainOfWonderImpl::Setup()
{
    owner_->groundAnim.SetSize(110, 110);
    used_ = 0;
}

std::int32_t CFountainOfWonderImpl::RollCandyKind() const
{
    CDungeonMap* map = owner_->GetMap();
    // The roll of 80 is made only when the progress flag is set; otherwise the result is fixed.
    if (map && map->Host().Progress().TestFlag(kRoute06Clear) && LandformSteps::Chance(*owner_, 80))
        return kLargeWonderCandy;
    return kWonderCandy;
}

bool CFountainOfWonderImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    IItemImpl* item = LandformSteps::ItemOf(arriving);
    if (used_ || !item || item->GetCategory() == Stair)
        return false;
    // Set at once, so a further item arriving before the removal plays is refused, and
    // LetsItemsLie now allows the candy on this cell.
    used_ = 1;
    const std::int32_t candy = RollCandyKind();
    LandformSteps::DestroysItem(commands, *owner_, arriving);
    LandformSteps::RemovesItself(commands, *owner_);
    LandformSteps::DropsNewItem(commands, Other, candy, owner_->cell);
    return true;
}
