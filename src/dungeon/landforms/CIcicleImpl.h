#pragma once
// An icicle (kind 44): a pillar of ice raised by an attack that blocks its cell, melts after
// 15 turn ends and breaks at one strike.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class CIcicleImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    /// Turns, hits left (2 bytes each).
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    bool OnTurn(CCommandController& commands, CLandform* self) override;
    bool OnStruck(CCommandController& commands, CActor* striker) override;
    bool LetsActorsEnter() const override { return false; }
    bool LetsProjectilesPass() const override { return false; }
    bool LetsItemsLie() const override { return false; }
    bool LetsWalkersPass() const override { return false; }
    bool IsBreakable() const override { return hitsLeft_ > 0; }
    bool LetsSlidersPass() const override { return false; }

protected:
    /// Turn ends it lasts.
    virtual std::int16_t Lifetime() const { return 15; }

    std::int16_t turns_ = 0;
    std::int16_t hitsLeft_ = 1;
};
