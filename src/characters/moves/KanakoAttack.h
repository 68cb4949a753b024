#pragma once
// Kanako's strike: no lunge, and every actor it hits has a pillar fall on it from above. The
// boss Kanako strikes with it as well; any behaviour may make it its normal attack.

#include "game/attacks/CStrikeAttack.h"

#include <cstdint>

class KanakoAttack : public CStrikeAttack {
public:
    static constexpr HitFx kPillarHitFx{146, 107, -1, 55, 0, 1.5f};
    static constexpr HitFx kPillarCriticalFx{146, 107, -1, 50, 15, 2.5f};
    static constexpr std::int32_t kPillarEffect = 210;
    static constexpr float kFallStart = 0.2f, kFallEnd = 0.32f, kPillarEnd = 0.34f;
    /// The pillar falls from this far above its place to this far below it.
    static constexpr float kFallFrom = 200.0f, kFallTo = 20.0f;

    using CStrikeAttack::CStrikeAttack;

    /// The strike's Begin, then no lunge and the pillar's hit looks.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// A falling pillar on each actor the strike hit, then the strike's own presentation.
    void PresentAnimated() override;

private:
    void AddFallingPillar(const IGameObj& struck);
};
