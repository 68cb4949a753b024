/*
 * Springs a trap that makes the victim Drunk without waiting for its scene. Trigger queues the
 * caught message, adds the picture, splashes and sounds only when the scene is visible, then
 * queues the condition at time 0 and the break. No end time is passed between the two halves.
 */
#include "items/traps/CDrunkenTrap.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr FloatPoint kSuika{99, -220};

void DrunkenTrapPresent(const TrapScene& scene)
{
    scene.Opening();
    scene.Sound(28, 0.0333f);
    scene.Sound(31, 0.4667f);
    scene.Sound(28, 1.9667f);
    scene.Shown(scene.Effect(283, kSuika), 0.2333f, 2.0667f);
    struct Splash {
        FloatPoint at;
        float rotation;
    };
    // The two splashes share one picture, mirrored by the x scale of -1 and set apart by place and
    // rotation. The effect can be null, so it is tested before its fields are written.
    for (const Splash& splash : {Splash{{64.4f, -184.7f}, 0.832522f}, Splash{{88.4f, -186.7f}, 0.5689773f}}) {
        CEffect* sake = scene.Effect(282, splash.at, {-1, 1});
        if (sake) {
            sake->SetAnchor(0.4046875f, 0.03125f);
            sake->rotation = splash.rotation;
        }
        scene.OneShot(sake, 0.4667f);
    }
    scene.OneShot(scene.Effect(TrapScene::kInOutEffect, kSuika, {TrapScene::kInOutScale, TrapScene::kInOutScale}), 0.0333f);
    scene.OneShot(scene.Effect(TrapScene::kInOutEffect, kSuika, {TrapScene::kInOutScale, TrapScene::kInOutScale}), 1.9333f);
}

} // namespace

bool CDrunkenTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    if (scene.Visible())
        DrunkenTrapPresent(scene);
    // The condition and its lines come at once, while the scene still plays.
    HitSteps::AddConditionSteps(*commands, nullptr, *actor, kHitKind, CauseId(), Drunk, -1, 0, false);
    QueueBreak(commands);
    return true;
}
