#pragma once
// A deposit (kind 3): buried money that the player can dig up with an Uncovering weapon;
// it sinks away after 100 turn ends.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class CDepositImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    /// Turns (2 bytes).
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    bool OnTurn(CCommandController& commands, CLandform* self) override;
    bool OnDig(CCommandController& commands, CActor* digger) override;
    bool LetsItemsLie() const override { return dug_ != 0; }
    bool CanDig() const override { return true; }

private:
    std::int16_t turns_ = 0;
    std::uint8_t dug_ = 0;
};
