#pragma once
// Turbulent air (kind 4): a floating actor is blown away to a random place; an item is thrown
// on towards the nearest actor in sight along the eight directions.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class IItemImpl;

class CTurbulentAirImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool LetsItemsLie() const override { return false; }
    bool LetsWalkersPass() const override { return false; }
    bool AcceptsThrownItems() const override { return true; }
    bool AffectsFloatingActors() const override { return true; }

    /// The direction an item is blown in: towards the nearest actor along the eight
    /// directions (the earlier direction on a tie), else a random one.
    std::int32_t BlowDirection() const;

private:
    /// Throws the item on from this cell in BlowDirection(), the leader as thrower.
    void Blow(IItemImpl* item);
};
