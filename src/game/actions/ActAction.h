#pragma once
// The base of every action that is not a move: it plays the command list it built in
// Prepare through its own command controller, and is done when the list has played.

#include "game/actions/CAction.h"
#include "game/commands/CCommandController.h"

class ActAction : public CAction {
public:
    using CAction::CAction;

    /// Running, and the controller re-armed when it had finished.
    void Begin() override;
    /// Plays the list one frame; true when it has played.
    bool Update(float dt) override;
    /// Never: a presentation plays alone.
    bool CanRunTogether() const override { return false; }

    /// The action's command list.
    CCommandController& Commands() { return commands; }

protected:
    CCommandController commands{CCommandController::Finished};
};
