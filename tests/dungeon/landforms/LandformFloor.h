#pragma once
// A turn floor whose landforms are real: made by the map's PlaceLandform through the object
// manager, queuing their hooks on the rig's action queue.

#include "support/TurnFloor.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>
#include <string>
#include <vector>

class LandformFloor : public TurnFloor {
protected:
    LandformFloor()
    {
        host.UseRealLandforms();
        CLandform::SetActionManager(&actions);
        CGameObjManager::SetInstance(&objects); // the run's objects, as the actions find them
    }
    ~LandformFloor() override
    {
        CGameObjManager::SetInstance(nullptr);
        CLandform::SetActionManager(nullptr);
    }

    /// A 7 x 5 room (floor cells (1, 1) to (5, 3)) with the leader at (1, 1) unless told otherwise.
    void BuildRoom(const std::vector<std::string>& objects = {})
    {
        Build({"HHHHHHH", "H.....H", "H.....H", "H.....H", "HHHHHHH"}, objects);
    }
    /// A landform of the kind placed on the cell; fails the test when it is refused.
    CLandform& Place(std::int32_t kind, GridPoint at)
    {
        IGameObj* placed = map.PlaceLandform(kind, at, 0);
        EXPECT_NE(placed, nullptr) << "kind " << kind;
        return *static_cast<CLandform*>(placed);
    }
    template <class T>
    static T& Impl(CLandform& landform)
    {
        return *dynamic_cast<T*>(landform.GetImpl());
    }
    /// Plays what the landforms queued; true when the queue ran dry.
    bool Play() { return PlayQueue() >= 0; }
};
