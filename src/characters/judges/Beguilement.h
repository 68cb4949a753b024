#pragma once
// Mamizou's bewitchment: the leader trips for two turns. Never chosen by weight; Mamizou casts
// it herself after her steps and before her attacks. A plain success tells nobody.

#include "game/attacks/CSkillAttack.h"

#include <cstdint>

class Beguilement : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 68;
    static constexpr std::int16_t kTripTurns = 2;

    /// Weight 0, the square around her, the reach of her rank byte.
    explicit Beguilement(CDungeonMap* map, std::int32_t rank);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Decides the Trip hit on the chosen target; false when it is no actor.
    bool Execute() override;
    /// The receiver applies the result at once; damage by conversion and curse reflection are
    /// told (and a death by conversion queued); the leader's dash stops when it is seen.
    void PresentAnimated() override;
    void ApplyEffect() override { PresentAnimated(); }

    const DamageResult& Result() const { return result_; }

private:
    /// A line at the start of the presentation when it is shown, else straight into the log.
    void Tell(const std::string& text);

    DamageResult result_;
    bool prepared_ = false;
};
