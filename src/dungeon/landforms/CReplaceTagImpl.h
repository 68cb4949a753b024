#pragma once
// A replace tag (kind 27): an actor stepping on it is sent onto another replace tag of the
// floor (to a random place on a floor with a shop); both tags are used up.

#include "dungeon/landforms/CLandTagImpl.h"

#include <vector>

class CReplaceTagImpl : public CLandTagImpl {
public:
    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;

    /// The other replace tags of the floor, in list order.
    std::vector<CLandform*> Others() const;
};
