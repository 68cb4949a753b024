/*
 * Swaps an arriving actor onto another replace tag, found by searching the floor's landforms
 * afresh on each entry. A tag with no counterpart does nothing and stays.
 */
#include "dungeon/landforms/CReplaceTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"

std::vector<CLandform*> CReplaceTagImpl::Others() const
{
    std::vector<CLandform*> others;
    CDungeonMap* map = owner_->GetMap();
    if (!map)
        return others;
    for (IGameObj* object : map->Host().Landforms()) {
        CLandform* landform = CLandform::From(object);
        if (landform && landform != owner_ && landform->GetKind() == LandformKind::ReplaceTag)
            others.push_back(landform);
    }
    return others;
}

bool CReplaceTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* actor = LandformSteps::AsActor(arriving);
    if (!actor)
        return false;
    const std::vector<CLandform*> others = Others();
    if (others.empty())
        return false;
    // Needs no null check: Others() returns an empty list without a map, so this point is not
    // reached.
    CDungeonMap* map = owner_->GetMap();
    // With a shop on the floor only this tag is used up; the others stay.
    if (map->HasShop()) {
        LandformSteps::Warp(actor);
        LandformSteps::RemovesItself(commands, *owner_);
        return true;
    }
    // The remainder keeps the index in range: with 3 others, a draw of 7 picks index 1.
    CLandform* other = others[LandformSteps::Next(*owner_) % others.size()];
    LandformSteps::WarpTo(actor, other->cell);
    LandformSteps::RemovesItself(commands, *owner_);
    LandformSteps::RemovesItself(commands, *other);
    return true;
}
