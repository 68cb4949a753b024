#pragma once
// Experience and levels handed out: after a demise to the killer (the whole party when a party
// member killed, each taker receiving the whole amount), or directly to one actor (experience
// for a party member, levels or ranks for others). Prepare works out each taker's factors and
// level change; a change nobody sees is applied at once and the action dropped.

#include "game/actions/ActAction.h"
#include "game/actors/DeadInfo.h"

#include <cstdint>
#include <vector>

class CActor;
class CDungeonMap;

/// One actor that receives experience or levels.
struct ExpTakerInfo {
    CActor* taker = nullptr;
    std::int16_t levelDelta = 0;     // levels (or ranks) gained; negative for a loss
    std::uint8_t isKiller = 0;
    std::uint8_t givesToLeader = 0;  // a humble partner's experience goes to the leader
    std::int32_t steps = 0;          // deaths of the batch; levels to add for a non-party actor
    std::int32_t experience = 0;
};

class CLevelUpAction : public ActAction {
public:
    static constexpr float kEnemyEffectSeconds = 1.0666667f;
    static constexpr float kEnemyApplySeconds = 0.33333334f;

    /// After a demise: the experience of the batch's victims for the killer (and its party).
    CLevelUpAction(CActor* killer, const std::vector<DeadInfo>& deaths);
    /// Given directly: experience for a party member, levels (or ranks) for another actor.
    CLevelUpAction(CActor* actor, std::int32_t amount);

    std::int32_t GetType() const override { return 8; }
    /// Factors, Humility, level changes and TakeExp events; builds the presentation when a
    /// changing taker is seen (true), else applies every taker now (false).
    bool Prepare() override;

    const std::vector<ExpTakerInfo>& Takers() const { return takers_; }

private:
    void FillTakers(CActor* killer, std::int32_t sum, std::int32_t count);
    void ApplyFactors();
    void ComputeLevelChange(ExpTakerInfo& info) const;
    void RaiseTakeExpEvent(const ExpTakerInfo& info) const;
    void BuildPresentation();
    void ApplyTaker(std::int32_t index);
    void Apply(const ExpTakerInfo& info) const;

    CDungeonMap* map_ = nullptr;
    bool killerIsLeader_ = false;
    std::vector<ExpTakerInfo> takers_;
};
