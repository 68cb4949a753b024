#pragma once
// An actor named by its object id on its floor: what a deferred call holds in place of the
// actor, as it may leave the floor (and its memory be reused) before the call runs. The
// actor is found again through its floor's host, or, on a floor without one, in its object
// manager.

#include <cstdint>

class CActor;
class CGameObjManager;
class IFloorMapHost;

class ActorHandle {
public:
    ActorHandle() = default;
    /// A handle to the actor (null: an empty handle).
    explicit ActorHandle(const CActor* actor);

    /// The actor while its floor lists it, else null.
    CActor* Get() const;

private:
    CGameObjManager* objects_ = nullptr;
    IFloorMapHost* host_ = nullptr;
    std::int32_t id_ = -1;
};
