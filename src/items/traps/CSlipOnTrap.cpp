/*
 * Springs the slip-on trap: the show is presented for any actor, then each filled slot of a player
 * gets its own queued step that takes the item off. Those steps and the closing line share the
 * time Present returns, so the gear stays on while the show plays.
 */
#include "items/traps/CSlipOnTrap.h"

#include "game/actors/ActorStatus.h"
#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "items/traps/TrapScene.h"

#include <utility>

namespace {

constexpr float kSlipOnTrapRuleTime = 2.2f;
constexpr FloatPoint kAlice{153, -173}, kDoll{0, -85.4f};

void SlipOnTrapShow(const TrapScene& scene)
{
    scene.Sound(TrapScene::kCaughtSound, 0);
    scene.InOut(kAlice, 0);
    scene.DamageMotion(0.5333f);
    scene.Sound(8, 0.5333f);
    scene.Sound(38, 0.6667f);
    scene.Idle(kSlipOnTrapRuleTime);
    if (CEffect* alice = scene.Effect(297, kAlice)) {
        alice->restartFrame = 8; // its loops start again from frame 8
        scene.Shown(alice, 0.1f, 1.9333f);
        scene.Hold(alice, 0, 0.1f);
        scene.Resume(alice, 0.3f);
    }
    scene.OneShot(scene.Effect(298, kDoll, {1, 1}, kPriorityAboveSorted), 0.6667f);
    scene.InOut(kAlice, 1.6667f);
    scene.OneShot(scene.Effect(TrapScene::kInOutEffect, {0, -85}, {TrapScene::kInOutScale, TrapScene::kInOutScale}),
                  1.6667f);
}

} // namespace

bool CSlipOnTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const float at = scene.Present(kSlipOnTrapRuleTime, SlipOnTrapShow);
    using Unequip = std::int32_t (CActor::*)();
    // Pairs each worn item with the method that empties its slot, so one loop serves all three.
    // The items are read now, only to see which slots are filled.
    const std::pair<IItemImpl*, Unequip> worn[] = {
        {actor->GetWeapon(), &CActor::UnequipWeapon},
        {actor->GetShield(), &CActor::UnequipShield},
        {actor->GetAmulet(), &CActor::UnequipAmulet},
    };
    bool any = false;
    // Actors of another category keep their gear; any stays false and they get the nothing line.
    if (actor->status.category == kActorPlayer) {
        for (const auto& slot : worn) {
            if (!slot.first)
                continue;
            any = true;
            // The method pointer is copied into the step because the table is local to this call
            // and the step may run after it has returned.
            scene.Later(actor, at, [unequip = slot.second](IGameObj& wearer) { (static_cast<CActor&>(wearer).*unequip)(); });
        }
    }
    scene.Log(any ? "全ての装備が、はずれてしまった！" : TrapScene::kNothing, at);
    QueueBreak(commands);
    return true;
}
