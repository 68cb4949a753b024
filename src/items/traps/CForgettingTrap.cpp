/*
 * Springs a trap that wipes the names of identified items, with exactly one of three outcomes
 * logged after the scene. Trigger picks the outcome when the trap springs, but the wipe itself is
 * queued as a later step.
 */
#include "items/traps/CForgettingTrap.h"

#include "game/actors/ActorStatus.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr float kForgettingTrapRuleTime = 2.4333f;
constexpr std::int32_t kRecording = 74;
constexpr FloatPoint kCirno{230, -150}, kInOut{190, -190};

void ForgettingTrapShow(const TrapScene& scene)
{
    scene.Opening();
    scene.InOut(kInOut, 0);
    scene.Sound(114, 0.9333f);
    scene.Idle(kForgettingTrapRuleTime);
    scene.Shown(scene.Effect(280, kCirno), 0.2333f, 2.3667f);
    scene.Shown(scene.Effect(281, {258, -248}), 0.9333f, 2.1333f);
    scene.Shown(scene.Effect(281, {68, -143}), 0.9333f, kForgettingTrapRuleTime);
    scene.InOut(kInOut, 2.1667f);
}

} // namespace

bool CForgettingTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float at = scene.Present(kForgettingTrapRuleTime, ForgettingTrapShow);
    // This test comes before the category test, so any actor with at least one such orb gets the
    // line about remembering, player or not.
    if (actor->CountOrb(kRecording) >= 1) {
        scene.Log("識別された アイテム名を、忘れることはなかった。", at);
    } else if (actor->status.category != kActorPlayer) {
        scene.Log(TrapScene::kNothing, at);
    } else {
        // The wipe shares its time with the line below, so names do not change while the scene
        // plays.
        scene.Later(actor, at, [](IGameObj&) { ForgetNames(); });
        scene.Log("識別されたアイテム名を、忘れてしまった！", at);
    }
    QueueBreak(commands);
    return true;
}

void CForgettingTrap::ForgetNames()
{
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->ForgetAll();
}
