#pragma once
// One item flies in a straight line from a cell (at most 10 cells, or through walls to the
// floor's edge with LongCast): the thrower's motion, the flight over the seen stretch, a catch,
// the hits on the actors in the way, and where the item ends up (on the floor, broken, burst
// with its contents spilled, or gone), with the shop's bookkeeping for unpaid goods.

#include "game/actions/ActAction.h"
#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <string>
#include <vector>

class CActor;
class IItemImpl;

class CThrowAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 17;
    static constexpr std::int32_t kRange = 10;
    static constexpr float kMotionLead = 0.26f;
    static constexpr float kUnseenLead = 0.2f;
    static constexpr float kSecondsPerPixel = 0.0005f;
    static constexpr float kHopSeconds = 0.15f;
    static constexpr float kBurstDelay = 0.12f;
    static constexpr std::int32_t kLongCast = 39, kThrowingWeapons = 93;
    static constexpr std::int32_t kCatcherType = 40;

    /// Thrown from the thrower's cell; a throw motion below 0 plays none; the container is the
    /// one the item is thrown straight out of (or null).
    CThrowAction(CActor* thrower, IItemImpl* item, std::int32_t direction, std::int32_t throwMotion,
                 IItemImpl* container);
    /// Thrown from a cell without motion (items blown away, tags flying on their own).
    CThrowAction(CActor* thrower, IItemImpl* item, GridPoint start, std::int32_t direction);

    std::int32_t GetType() const override { return kTypeId; }
    /// Builds the whole presentation; false only when the start cell is off the map.
    bool Prepare() override;

    /// The floor object that flies (null before Prepare).
    IGameObj* FlyingObject() const { return object_; }

private:
    bool TryCatch(IGameObj* target, float time);
    bool HitTarget(IGameObj* target, float time, bool multi, std::int32_t& total);
    void LandAt(IGameObj* object, IItemImpl* item, FloatPoint from, GridPoint cell, float time, std::uint8_t style);
    void Vanish(IGameObj* object, IItemImpl* item, FloatPoint from, GridPoint cell, float time);
    void DestroyAt(IGameObj* object, float time);
    void Burst(GridPoint landing, float time);
    void HandToLandform(IGameObj* landform, float time);
    void BreakEffect(GridPoint landing, FloatPoint end, float time);
    void SettleContainer();
    void EndSteps(float time);
    bool Seen(GridPoint cell) const;

    CActor* thrower_;
    IItemImpl* item_;
    IItemImpl* container_ = nullptr;
    std::int32_t direction_;
    std::int32_t throwMotion_ = -1;
    GridPoint start_;
    IGameObj* object_ = nullptr;
};
