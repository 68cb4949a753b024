#pragma once
// A bounding sukima (kind 13): items dropped or thrown into it reach the storage kept between
// runs (unpaid goods are charged and lost); it closes after one to three items.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class CBoundingSukimaImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    /// Uses (4 bytes).
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool LetsItemsLie() const override { return false; }
    bool LetsWalkersPass() const override { return false; }
    bool AcceptsThrownItems() const override { return true; }

private:
    std::int32_t uses_ = 0;
};
