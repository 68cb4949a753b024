#pragma once
// The monster parade that follows a warp into a room: its effects over the view centred on
// the destination, then the monster house. It holds only copies (the cell and the user's
// object id), never the card that started it.

#include "game/actions/ActAction.h"
#include "game/objects/GridPoint.h"

#include <cstdint>

class CMonsterParadeAction : public ActAction {
public:
    CMonsterParadeAction(GridPoint destination, std::int32_t userId);

    std::int32_t GetType() const override { return 27; }
    /// Builds the parade; false (dropped) when the user has left the floor.
    bool Prepare() override;

private:
    GridPoint destination_;
    std::int32_t userId_;
};
