/*
 * Springs a trap that plays a scene around the victim and then makes it Trip. Trigger queues the
 * caught message, hands ConfusionTrapShow to Present, and uses the time Present returns for the
 * condition steps; the break is queued last.
 */
#include "items/traps/CConfusionTrap.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdAnim.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr FloatPoint kUdonge{0, -85};

/// A star that rises from below and lands 85 above the victim, 300 to one side.
void FlyStar(const TrapScene& scene, float side)
{
    CEffect* star = scene.Effect(292, {side, 304}, {2, 2});
    if (!star)
        return;
    scene.Shown(star, 0.5333f, 0.9333f);
    auto* keys = new CCmdAnim(star, 0.5333f, &scene.Victim().position);
    keys->AddKey({CCmdAnim::X, CCmdAnim::Step, side, 1, 0, 0});
    keys->AddKey({CCmdAnim::Y, CCmdAnim::Step, 304, 1, 0, 0});
    keys->AddKey({CCmdAnim::ScaleX, CCmdAnim::Step, 2, 1, 0, 0});
    keys->AddKey({CCmdAnim::ScaleY, CCmdAnim::Step, 2, 1, 0, 0});
    keys->AddKey({CCmdAnim::Alpha, CCmdAnim::Step, 1, 1, 0, 0});
    // The two relative moves add up to -542.2 + 153.2 = -389, so a star starting at 304 ends at
    // 304 - 389 = -85, level with kUdonge and the bursts.
    keys->AddKey({CCmdAnim::Y, CCmdAnim::EaseIn, -542.2f, 1, 0, 0.2333f});
    keys->AddKey({CCmdAnim::Y, CCmdAnim::Linear, 153.2f, 1, 0.2333f, 0.3667f});
    scene.Commands().AddCommand(keys);
}

void ConfusionTrapShow(const TrapScene& scene)
{
    scene.Opening();
    scene.InOut(kUdonge, 0);
    CEffect* udonge = scene.Effect(293, kUdonge);
    scene.Shown(udonge, 0.2f, 1.8333f);
    scene.Hold(udonge, 0, 0.2f);
    scene.Resume(udonge, 0.4f);
    // The picture resumes from moment 0 at 0.4, so by 1.3667 it has reached 0.9667 and freezes
    // there without a jump.
    scene.Hold(udonge, 0.9667f, 1.3667f);
    FlyStar(scene, -300);
    FlyStar(scene, 300);
    // The bursts start at 0.9333, just as the stars stop being shown.
    scene.OneShot(scene.Effect(291, {-300, -85}, {4, 4}), 0.9333f);
    scene.OneShot(scene.Effect(291, {300, -85}, {4, 4}), 0.9333f);
    scene.Sound(155, 0.8667f);
    scene.InOut(kUdonge, 1.6667f);
    scene.Idle(2.2f);
}

} // namespace

bool CConfusionTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float end = scene.Present(2.2f, ConfusionTrapShow);
    HitSteps::AddConditionSteps(*commands, nullptr, *actor, kHitKind, CauseId(), Trip, -1, end, false);
    QueueBreak(commands);
    return true;
}
