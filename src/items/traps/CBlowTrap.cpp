/*
 * The victim is blown backwards by an action that carries the trap as its cause; a gust effect
 * goes with it only when the victim is seen. The flight table holds one row for each facing, and
 * the victim's position turns that row into a moving effect. A heavy shield leaves at most a sound
 * and a log line. The trap's break is queued in both cases.
 */
#include "items/traps/CBlowTrap.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/objects/CEffect.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr std::int16_t kBlowTrapHeavy = 52;
constexpr float kGustScale = 1.328125f;

// Offsets are from the victim's position; end and strike are seconds from the scene's start, and a
// negative scaleX mirrors the picture.
struct GustFlight {
    FloatPoint from, to;
    float scaleX, rotation, end, strike;
};
// By the victim's facing, in direction order: the gust sweeps through the victim towards its back.
constexpr GustFlight kFlights[8] = {
    {{0, -530}, {0, 403}, kGustScale, 0.5f, 0.3667f, 0.2333f},
    {{725, -530}, {-725, 360}, -kGustScale, -0.25f, 0.6333f, 0.3667f},
    {{725, -85}, {-852, -85}, -kGustScale, 0, 0.6f, 0.3333f},
    {{725, 360}, {-725, -530}, -kGustScale, 0.25f, 0.6333f, 0.3667f},
    {{0, 360}, {0, -573}, kGustScale, -0.5f, 0.3667f, 0.2333f},
    {{-725, 360}, {725, -530}, kGustScale, -0.25f, 0.6333f, 0.3667f},
    {{-725, -85}, {852, -85}, kGustScale, 0, 0.6f, 0.3333f},
    {{-725, -530}, {725, 360}, kGustScale, 0.25f, 0.6333f, 0.3667f},
};

void BlowTrapPresent(const TrapScene& scene, std::int32_t facing)
{
    const GustFlight& flight = kFlights[facing & 7];
    const FloatPoint at = scene.Victim().position;
    scene.Sound(TrapScene::kCaughtSound, 0);
    if (CEffect* gust = scene.Effect(289, flight.from, {flight.scaleX, kGustScale})) {
        gust->rotation = flight.rotation;
        scene.Shown(gust, 0, flight.end);
        // The move takes absolute positions, so the offsets are added to where the victim stands
        // now.
        scene.Commands().AddCommand(new CCmdMoveLocation(gust, {at.x + flight.from.x, at.y + flight.from.y},
                                                         {at.x + flight.to.x, at.y + flight.to.y}, 0, flight.end));
    }
    // The burst on the victim comes before the gust has flown out: for facing 0, at 0.2333 s of
    // 0.3667 s.
    scene.OneShot(scene.Effect(81, {0, -85}, {1.5f, 1.5f}), flight.strike);
    scene.Sound(5, flight.strike);
}

} // namespace

bool CBlowTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const IItemImpl* shield = actor->GetShield();
    if (shield && actor->ItemOrbCount(kBlowTrapHeavy, shield) >= 1) {
        if (scene.Visible())
            scene.Sound(TrapScene::kCaughtSound, 0);
        scene.Log(TrapScene::kNothing, 0);
    } else {
        // An unseen victim is blown all the same, without the gust. One facing 6 goes towards (6 +
        // 4) % 8, which is 2.
        if (scene.Visible())
            BlowTrapPresent(scene, actor->GetFacing());
        // The blow plays after this action, backwards from the facing.
        if (ActionMakers* makers = actor->run ? actor->run->actions : nullptr)
            makers->trapBlowOut(actor, (actor->GetFacing() + 4) % 8, kHitKind, CauseId());
    }
    QueueBreak(commands);
    return true;
}
