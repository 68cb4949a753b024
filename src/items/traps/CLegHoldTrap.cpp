/*
 * Springs a trap that binds the victim for a fixed number of turns. Trigger queues the caught
 * message, plays LegHoldTrapShow through Present, and places the Bind steps at the time Present
 * returns, before queuing the break.
 */
#include "items/traps/CLegHoldTrap.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr FloatPoint kYorihime{177, -196};
constexpr std::int32_t kBindTurns = 10;
constexpr float kLegHoldTrapRuleTime = 1.8667f;

void LegHoldTrapShow(const TrapScene& scene)
{
    scene.DamageMotion(0);
    scene.Sound(TrapScene::kCaughtSound, 0);
    CEffect* yorihime = scene.Effect(310, kYorihime);
    scene.Shown(yorihime, 0.2333f, kLegHoldTrapRuleTime);
    // The picture is frozen on its first moment from its appearance until it resumes at 0.5333.
    scene.Hold(yorihime, 0, 0.2333f);
    scene.Resume(yorihime, 0.5333f);
    scene.Hold(yorihime, 0.55f, 1.1f);
    CEffect* blade = scene.Effect(257, {0, -65}, {1.2f, 1.2f});
    scene.Shown(blade, 1.0f, 2.0f);
    // Shown from 1.0, the blade has reached moment 0.1 by 1.1 and freezes there. It moves again at
    // 1.8667 and disappears at 2.0, shortly after the scene's rule time.
    scene.Hold(blade, 0.1f, 1.1f);
    scene.Resume(blade, kLegHoldTrapRuleTime);
    scene.InOut(kYorihime, 0);
    scene.InOut(kYorihime, 1.6667f);
    scene.Sound(47, 1.0f);
    scene.Sound(158, 1.0333f);
    scene.Idle(kLegHoldTrapRuleTime);
}

} // namespace

bool CLegHoldTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float at = scene.Present(kLegHoldTrapRuleTime, LegHoldTrapShow);
    HitSteps::AddConditionSteps(*commands, nullptr, *actor, kHitKind, CauseId(), Bind, kBindTurns, at, false);
    QueueBreak(commands);
    return true;
}
