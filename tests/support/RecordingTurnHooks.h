#pragma once
// Turn hooks that record what floor objects, attacks and conditions ask of the turn loop,
// with a turn number the test sets.

#include "game/actors/DeadInfo.h"
#include "game/actors/ReactionInfo.h"
#include "game/actors/ITurnHooks.h"

#include <cstdint>
#include <vector>

class RecordingTurnHooks : public ITurnHooks {
public:
    void AddDeadInfo(const DeadInfo& death) override { deaths.push_back(death); }
    void AddReaction(const ReactionInfo& reaction) override { reactions.push_back(reaction); }
    void ResetGauges() override { ++gaugeResets; }
    bool ClassifyUnit(CActor* actor) override
    {
        classified.push_back(actor);
        return false;
    }
    std::int32_t GetTurnNumber() const override { return turnNumber; }

    std::vector<DeadInfo> deaths;
    std::vector<ReactionInfo> reactions;
    std::vector<CActor*> classified;
    std::int32_t gaugeResets = 0;
    std::int32_t turnNumber = 0;
};
