#pragma once
// A weak reference to a floor object: its id and the floor that lists it. It hands the
// object back only while the floor still lists it, so a deferred call or an action that
// outlives its object (retired at a turn end, destroyed with the floor) touches nothing.

#include "dungeon/map/IFloorMapHost.h"
#include "game/objects/IGameObj.h"

#include <cstdint>

class GameObjHandle {
public:
    GameObjHandle() = default;
    /// A handle to the object (null: an empty handle) on the host's floor.
    GameObjHandle(IFloorMapHost* host, const IGameObj* object) : host_(host), id_(object ? object->GetId() : -1) {}

    /// The object while the floor lists it, else null.
    IGameObj* Get() const { return host_ && id_ >= 0 ? host_->FindObject(id_) : nullptr; }
    std::int32_t GetId() const { return id_; }

private:
    IFloorMapHost* host_ = nullptr;
    std::int32_t id_ = -1;
};
