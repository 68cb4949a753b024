#pragma once
// An updraft (kind 5): an actor stepping in starts to float; items may not lie on it.

#include "dungeon/landforms/ILandformImpl.h"

class CUpdraftImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool LetsItemsLie() const override { return false; }
};
