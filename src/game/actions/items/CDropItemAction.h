#pragma once
// An item falls from a spot (a death, a reaction, a strike, a trap): it flies to the nearest
// free cell of the 25 around its origin and lies there, or, with no free cell, hops in place
// and is gone. Unseen at both ends, everything happens at once and nothing plays.

#include "game/actions/ActAction.h"
#include "game/objects/GridPoint.h"

#include <cstdint>

class IItemImpl;
struct ActorRunContext;

class CDropItemAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 18;
    static constexpr float kFlightSeconds = 0.15f;
    static constexpr float kFlightHeight = 40.0f;

    /// The item falls from the origin cell after the delay; the run gives the log and sounds.
    CDropItemAction(GridPoint origin, IItemImpl* item, float delay, const ActorRunContext* run);

    std::int32_t GetType() const override { return kTypeId; }
    /// Lays the item down (or loses it) and builds the flight; false when nothing is to be seen.
    bool Prepare() override;

    /// The floor object made for the item (null before Prepare).
    IGameObj* FloorItem() const { return floorItem_; }

private:
    GridPoint origin_;
    IItemImpl* item_;
    float delay_;
    const ActorRunContext* run_;
    IGameObj* floorItem_ = nullptr;
};
