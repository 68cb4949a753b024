#pragma once
// A revive tag (kind 41): it has no rule of its own when stepped on; the revival rules look
// for it on a cell.

#include "dungeon/landforms/CLandTagImpl.h"

class CReviveTagImpl : public CLandTagImpl {
public:
    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController&, IGameObj*) override { return false; }
};
