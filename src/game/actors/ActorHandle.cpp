/*
 * Takes down an actor's id and where to look it up, then resolves the id afresh on each call.
 */
#include "game/actors/ActorHandle.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"

ActorHandle::ActorHandle(const CActor* actor)
{
    if (!actor)
        return;
    objects_ = &actor->Manager();
    CDungeonMap* map = objects_->GetMap();
    host_ = map ? &map->Host() : nullptr;
    id_ = actor->GetId();
}

CActor* ActorHandle::Get() const
{
    if (!objects_)
        return nullptr;
    // The cast also gives null when the id belongs to something other than an actor.
    return dynamic_cast<CActor*>(host_ ? host_->FindObject(id_) : objects_->FindById(id_));
}
