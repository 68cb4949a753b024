/*
 * Plays the prepared command list, re-arming a finished controller when the action begins.
 */
#include "game/actions/ActAction.h"

void ActAction::Begin()
{
    CAction::Begin();
    if (commands.IsFinished())
        commands.SetState(CCommandController::New);
}

bool ActAction::Update(float dt)
{
    commands.Update(dt);
    return commands.IsFinished();
}
