#pragma once
// A flower bed (kind 1): trampled by the first actor that steps on it.

#include "dungeon/landforms/ILandformImpl.h"

class CFlowerBedImpl : public ILandformImpl {
public:
    using ILandformImpl::ILandformImpl;
    void Setup() override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
};
