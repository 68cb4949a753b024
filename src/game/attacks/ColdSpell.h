#pragma once
// Letty's special: a cold wave that slows every actor she can see, ice fairies and other
// Lettys aside.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <string>
#include <vector>

class ColdSpell : public CSkillAttack {
public:
    using CSkillAttack::CSkillAttack;

    /// 60.
    std::int32_t GetTypeId() const override { return 60; }
    /// The skill's set-up; no targets and no results yet.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// Every actor in sight receives a Slow request; the landed results are kept. False, with
    /// nothing done, when nobody but Cirnos and Lettys is in sight.
    bool Execute() override;
    /// The call's line and the cast effect, then the shown or the unseen outcome.
    void Present() override;
    /// The actors she sees, in order, without Cirnos and Lettys.
    void CollectTargets() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    const std::vector<CActor*>& Targets() const { return targets_; }
    const std::vector<DamageResult>& Results() const { return results_; }

private:
    /// A timed call that slows the result's actor as the result says.
    void AddSlowStep(const DamageResult& result, float time);
    /// Each slowed actor's line, quiet when several were slowed, then the group's line.
    void AddSlowLines();
    /// A line at 0 in the presentation when shown, else straight into the log.
    void Line(const std::string& text, std::uint8_t style);

    std::vector<CActor*> targets_;
    std::vector<DamageResult> results_;
};
