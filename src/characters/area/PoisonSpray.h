#pragma once
// A poison Medicine sprays on one adjacent actor: a condition skill of its own name,
// condition, effect and line, shown on the target's middle and slowly, while she plays her
// spraying row in place.

#include "game/attacks/VirusAttack.h"

class PoisonSpray : public VirusAttack {
public:
    /// The spray's timing: the effect and the hit 0.8 s in, back to idle 1.2 s in.
    PoisonSpray(CDungeonMap* map, const Settings& settings);

    /// The virus's set-up, its effect centred at (50, 0).
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// She plays her spraying row (25): no lunge.
    void AddSwingSteps(float time) override;
};
