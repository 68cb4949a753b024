#pragma once
// An invoke tag (kind 39): an actor other than the player stepping on it sets off the drug or
// card lying on the tag's cell on itself; the item and the tag are used up.

#include "dungeon/landforms/CLandTagImpl.h"

class CInvokeTagImpl : public CLandTagImpl {
public:
    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
};
