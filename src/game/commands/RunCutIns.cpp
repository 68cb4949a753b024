/*
 * Keeps one process-wide pointer to a cut-in player, without owning it.
 */
#include "game/commands/RunCutIns.h"

namespace {

ICutInPlayer* runCutIns = nullptr;

} // namespace

ICutInPlayer* RunCutIns() { return runCutIns; }

void SetRunCutIns(ICutInPlayer* player) { runCutIns = player; }
