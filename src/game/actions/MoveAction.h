#pragma once
// The base of actions that move objects cell by cell themselves, without a command list;
// they run together with the moves queued beside them.

#include "game/actions/CAction.h"

class MoveAction : public CAction {
public:
    using CAction::CAction;
    /// Always: moves of a turn play in one batch.
    bool CanRunTogether() const override { return true; }
};
