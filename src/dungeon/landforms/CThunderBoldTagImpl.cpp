/*
 * Counts the thunder tags around the one stepped on, draws a damage figure that grows with the
 * count, and queues the removal of all the tags counted.
 */
#include "dungeon/landforms/CThunderBoldTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"

bool CThunderBoldTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    if (!LandformSteps::AsActor(arriving))
        return false;
    CDungeonMap* map = owner_->GetMap();
    const CCell* cell = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    if (!cell)
        return false;
    // Starts at 1 for this tag itself. With two more around it n is 3, so the draw below runs from
    // 60 to 90.
    std::int32_t n = 1;
    for (const CCell* around : cell->Neighbours) {
        CLandform* tag = around ? CLandform::From(around->Occupant(kGameObjLandform)) : nullptr;
        if (tag && tag->GetKind() == LandformKind::ThunderBoldTag) {
            ++n;
            LandformSteps::RemovesItself(commands, *tag);
        }
    }
    lastDamage_ = map->Random().NextIntRange(20 * n, 30 * n);
    // The tag item strikes the actor with lastDamage_ in the leader's name here once the tag
    // items have their rules.
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
