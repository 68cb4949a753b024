#pragma once
// A small shrine (kind 12): the player stepping on it revives every fallen partner; used up
// by one revival.

#include "dungeon/landforms/ILandformImpl.h"

class CShrineImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool LetsItemsLie() const override { return false; }
};
