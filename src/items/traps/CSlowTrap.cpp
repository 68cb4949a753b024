/*
 * Springs the slowness trap: the show is built from a full-screen tint, five clock faces and a
 * figure, and the Slow condition is queued for the time Present returns. Nothing is checked here
 * about the victim beyond null; the outcome is left to the condition steps. The break roll is
 * queued after them.
 */
#include "items/traps/CSlowTrap.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdAnim.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/traps/TrapScene.h"

namespace {

struct ClockFace {
    FloatPoint offset;
    float scale, rotation;
};
// The first face is the largest and sits over the victim without rotation; the other four are
// smaller, turned and spread around it.
constexpr ClockFace kClocks[5] = {
    {{0, -75}, 8, 0}, {{425, 117}, 5, -0.27222f}, {{-489, -162}, 3, 0.43333f},
    {{-504, 201}, 2, -0.94444f}, {{515, -378}, 2, 0.57778f},
};
constexpr float kTintStart = 0.0333f;

/// The full-screen tint, fading in and out. The camera keeps the victim in the middle of the
/// view, so the tint is kept on the victim.
void Tint(const TrapScene& scene)
{
    CEffect* tint = scene.Effect(303, {0, 0}, {5, 5}, kPriorityGround);
    if (!tint)
        return;
    scene.Shown(tint, kTintStart, 2.1333f);
    // The keys are given the address of the victim's position rather than a copy, which is how the
    // tint is kept on the victim.
    auto* keys = new CCmdAnim(tint, kTintStart, &scene.Victim().position);
    keys->AddKey({CCmdAnim::ScaleX, CCmdAnim::Step, 5, 1, 0, 0});
    keys->AddKey({CCmdAnim::ScaleY, CCmdAnim::Step, 5, 1, 0, 0});
    // The two alpha keys cancel out: 0.75 is added between 0.0333 and 0.5333, and the same amount
    // is taken away between 1.7333 and 2.1333, the end time also given to Shown.
    keys->AddKey({CCmdAnim::Alpha, CCmdAnim::Linear, 0.75f, 1, 0.0333f, 0.5333f});
    keys->AddKey({CCmdAnim::Alpha, CCmdAnim::Linear, -0.75f, 1, 1.7333f, 2.1333f});
    scene.Commands().AddCommand(keys);
}

void SlowTrapShow(const TrapScene& scene)
{
    scene.Opening();
    scene.InOut(TrapScene::kPicture, 0);
    scene.Sound(148, kTintStart);
    Tint(scene);
    for (const ClockFace& clock : kClocks) {
        CEffect* face = scene.Effect(305, clock.offset, {clock.scale, clock.scale});
        // Rotation is not among the arguments of Effect, so it is set on the object, and only if
        // one was made.
        if (face)
            face->rotation = clock.rotation;
        scene.OneShot(face, kTintStart);
    }
    CEffect* sakuya = scene.Effect(304, {169, -184});
    scene.Shown(sakuya, 0.2f, 2.1f);
    scene.Hold(sakuya, 0, 0.2f);
    scene.Resume(sakuya, 0.5333f);
    scene.Hold(sakuya, 1.2f, 1.7333f);
    scene.InOut(TrapScene::kPicture, 2.0f);
    scene.Idle(2.5333f);
}

} // namespace

bool CSlowTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float end = scene.Present(2.5333f, SlowTrapShow);
    // Named in full: inside the trap, a bare Slow is the trap's own kind (4, the condition Blind).
    HitSteps::AddConditionSteps(*commands, nullptr, *actor, kHitKind, CauseId(), eConditionType::Slow, -1, end,
                                false);
    QueueBreak(commands);
    return true;
}
