#pragma once
// A trap landform (kind 9): an enemy stepping on it while paid food lies there as bait dies at
// once, credited to the leader; the bait and the trap are gone.

#include "dungeon/landforms/ILandformImpl.h"

class CLandTrapImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
};
