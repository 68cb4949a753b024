#pragma once
// A cut-in player that records what it is asked to play and finishes when the test says so.

#include "game/commands/ICutInPlayer.h"

#include <vector>

class RecordingCutInPlayer : public ICutInPlayer {
public:
    void Play(std::int32_t cutInId) override { played.push_back(cutInId); }
    bool HasFinished() const override { return finished; }

    std::vector<std::int32_t> played;
    bool finished = false;
};
