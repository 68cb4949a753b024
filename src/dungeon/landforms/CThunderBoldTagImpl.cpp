#include "dungeon/landforms/CThunderBoldTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "items/kinds/CThunderBoltTag.h"

bool CThunderBoldTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    if (!LandformSteps::AsActor(arriving))
        return false;
    CDungeonMap* map = owner_->GetMap();
    const CCell* cell = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    if (!cell)
        return false;
    std::int32_t n = 1;
    for (const CCell* around : cell->Neighbours) {
        CLandform* tag = around ? CLandform::From(around->Occupant(kGameObjLandform)) : nullptr;
        if (tag && tag->GetKind() == LandformKind::ThunderBoldTag) {
            ++n;
            LandformSteps::RemovesItself(commands, *tag);
        }
    }
    lastDamage_ = map->Random().NextIntRange(20 * n, 30 * n);
    if (auto* thunder = dynamic_cast<CThunderBoltTag*>(GetTagItem()))
        thunder->StrikeTarget(&commands, LandformSteps::Leader(*owner_), LandformSteps::AsActor(arriving), 0.0f,
                              lastDamage_);
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
