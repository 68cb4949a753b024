#pragma once
// A fountain of wonder (kind 10): the first item thrown or dropped into it turns into a candy;
// then the fountain is gone.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class CFountainOfWonderImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool LetsItemsLie() const override { return used_ != 0; }
    bool LetsWalkersPass() const override { return false; }
    bool AcceptsThrownItems() const override { return true; }

    /// The candy kind the fountain makes (Other 2, or after the route's clearing mostly Other 3).
    std::int32_t RollCandyKind() const;

private:
    std::uint8_t used_ = 0;
};
