#pragma once
// The bamboo kinds (6 shoot child, 7 shoot, 8 bamboo): a shoot grows into the next kind every
// 250 turn ends; a strike cuts one down (a bamboo takes two); shoots can be dug up.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class CBambooImpl : public ILandformImpl {
public:
    static constexpr std::int16_t kGrowTurns = 250;

    using ILandformImpl::ILandformImpl;
    /// Draw size by stage, the stage's texture, hits left, turns 0.
    void Setup() override;
    /// Turns (2 bytes), hits left (1 byte).
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    bool OnTurn(CCommandController& commands, CLandform* self) override;
    bool OnStruck(CCommandController& commands, CActor* striker) override;
    bool OnDig(CCommandController& commands, CActor* digger) override;
    bool LetsActorsEnter() const override;
    bool LetsProjectilesPass() const override;
    bool LetsItemsLie() const override { return dug_ != 0; }
    bool LetsWalkersPass() const override { return false; }
    bool IsBreakable() const override { return hitsLeft_ > 0; }
    bool LetsSlidersPass() const override { return false; }
    bool CanDig() const override;

    std::int16_t Turns() const { return turns_; }
    std::uint8_t HitsLeft() const { return hitsLeft_; }

private:
    bool IsGrown() const;
    /// The next stage: kind, sprite, draw settings; a new bamboo pushes away who stands on it.
    void Grow();

    std::int16_t turns_ = 0;
    std::uint8_t hitsLeft_ = 2;
    std::uint8_t dug_ = 0;
};
