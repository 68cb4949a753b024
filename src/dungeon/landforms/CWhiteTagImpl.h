#pragma once
// A white tag (kind 42): it puffs away under the first actor that steps on it.

#include "dungeon/landforms/CLandTagImpl.h"

class CWhiteTagImpl : public CLandTagImpl {
public:
    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
};
