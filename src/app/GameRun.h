#pragma once
// One run of the program, from the engine manager's birth to its end.

#include "app/GameRunOptions.h"

/// Brings the engine up, runs the application's window thread until it ends and takes
/// everything down in order. Answers the process's exit code: 0 after a run, 1 when there
/// is no display or the start-up failed, CMainApp::kAlreadyRunningExitCode (3) when a second
/// instance was refused.
int RunGame(const GameRunOptions& options = {});
