/*
 * Records the actor with its id; watchedId can copy actorId, which is declared earlier.
 */
#include "game/actions/CAction.h"

#include "game/objects/IGameObj.h"

CAction::CAction(IGameObj* acting) : actorId(acting ? acting->GetId() : -1), actor(acting), watchedId(actorId) {}

void CAction::SetWatchedObject(const IGameObj* object)
{
    watchedId = object ? object->GetId() : -1;
}
