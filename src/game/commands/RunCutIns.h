#pragma once
// The cut-in player of the dungeon run in play, for the characters whose own moves show a
// cut-in (the presentation commands reach it through here). The run sets it while it plays
// and clears it when it ends; null without a run.

class ICutInPlayer;

ICutInPlayer* RunCutIns();
void SetRunCutIns(ICutInPlayer* player);
