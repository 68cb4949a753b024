/*
 * Springs the poison trap: the caught message and the show are queued first, then one of two
 * outcomes is timed to the moment Present returns. Protection is checked at once, when the trap
 * springs, and picks between the nothing line and a queued strength change with its own line.
 */
#include "items/traps/CPoisonTrap.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/objects/CEffect.h"
#include "items/ItemKindTexts.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr std::int16_t kAntibody = 35, kHealthy = 132;

/// Antibody and Healthy orbs on the weapon, shield and amulet; none count under Yukkuri.
std::int32_t Protection(const CActor& actor)
{
    if (actor.conditions.IsActive(Yukkuri))
        return 0;
    std::int32_t sum = 0;
    for (const IItemImpl* item : {actor.GetWeapon(), actor.GetShield(), actor.GetAmulet()}) {
        if (!item)
            continue;
        // Each worn item is asked for both orbs, and added orbs and fixed abilities count alike:
        // an Antibody orb on the weapon and a fixed Healthy on the shield give 2.
        for (std::int16_t orb : {kAntibody, kHealthy})
            sum += actor.ItemOrbCount(orb, item) + item->CountFixedAbility(orb);
    }
    return sum;
}

void PoisonTrapShow(const TrapScene& scene)
{
    scene.Opening();
    scene.InOut(TrapScene::kPicture, 0);
    CEffect* picture = scene.Effect(286, TrapScene::kPicture);
    scene.Shown(picture, 0.2f, 1.5667f);
    scene.Hold(picture, 0, 0.2f);
    scene.Resume(picture, 0.4f);
    scene.Hold(picture, 0.5333f, 0.9f);
    scene.OneShot(scene.Effect(284, {173, -149}, {1.2f, 1.2f}), 0.7333f);
    scene.OneShot(scene.Effect(30, {0, -65}, {1.8f, 1.8f}), 0.8f);
    scene.Sound(21, 0.8f);
    scene.InOut(TrapScene::kPicture, 1.4f);
    scene.Idle(1.9333f);
}

} // namespace

bool CPoisonTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float end = scene.Present(1.9333f, PoisonTrapShow);
    if (Protection(*actor) >= 1) {
        scene.Log(TrapScene::kNothing, end);
    } else {
        // The new strength is worked out now and only set at the end of the show: 8 now means
        // SetStrength is called with 7 then.
        scene.Call(actor, &CActor::SetStrength, end, actor->GetStrength() - 1);
        scene.Log(FormatLine("%sは、ちからが1さがった！", actor->GetName()), end);
    }
    QueueBreak(commands);
    return true;
}
