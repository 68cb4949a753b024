#pragma once
// A bog (kind 0): an actor stepping in is bound for a few turns; items sink; natural water
// thrown in makes it bind longer. It refuses items until its first turn end.

#include "dungeon/landforms/ILandformImpl.h"

class CBogImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool OnTurn(CCommandController& commands, CLandform* self) override;
    bool LetsItemsLie() const override { return turned_ != 0; }

    std::int32_t BindTurns() const { return bindTurns_; }

private:
    std::int32_t bindTurns_ = 2;
    std::uint8_t turned_ = 0;
};
