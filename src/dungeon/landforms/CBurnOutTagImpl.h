#pragma once
// A burn-out tag (kind 37): a non-player or enemy stepping on it sets the cells around it
// ablaze (its own at once, the ring around it a little later, the four cells beyond last).

#include "dungeon/landforms/CLandTagImpl.h"
#include "game/objects/GridPoint.h"

#include <vector>

class CBurnOutTagImpl : public CLandTagImpl {
public:
    /// A cell to set ablaze and its delay.
    struct BurnCell {
        GridPoint cell;
        float delay = 0;
    };

    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;

    /// The cells around a centre that burn, on the map, with their delays (0 for unseen cells).
    std::vector<BurnCell> BurnCells(GridPoint centre) const;
};
