#pragma once
// A blow-out tag (kind 29): the actor stepping on it is blown straight backwards.

#include "dungeon/landforms/CLandTagImpl.h"

class CBlowOutTagImpl : public CLandTagImpl {
public:
    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
};
