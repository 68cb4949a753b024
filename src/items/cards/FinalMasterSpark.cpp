/*
 * Works out the cost and power of a laser strike and queues its scene on the command controller.
 * Power is built on the HP cost, so both follow the HP the striker has at the time of the call.
 * The scene only adds timed commands and returns its length to the caller.
 */
#include "items/cards/FinalMasterSpark.h"

#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdRotation.h"
#include "game/commands/CCmdScaling.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"

#include <cmath>

namespace {

// The ring's pulses: {start, end, scale from, scale to} after the laser's start; it fades
// out during each pulse and turns a full circle over the scene.
constexpr struct {
    float from, to, scaleFrom, scaleTo;
} kRingPulses[] = {{0, 0.5f, 1, 6}, {0.5f, 1.0f, 1.5f, 7}, {1.0f, 1.5f, 2, 8}, {1.5f, 2.1333333f, 2.5f, 9}};

} // namespace

std::int32_t FinalMasterSpark::GetHpCost(const CActor& riduzi) const
{
    // Rounding down keeps the cost below any positive HP: 45 HP costs 40, and 1 HP costs nothing.
    return static_cast<std::int32_t>(std::floor(static_cast<float>(riduzi.status.hp) * 0.9f));
}

std::int32_t FinalMasterSpark::CalcPower(CActor& striker, CActor&)
{
    // With 45 HP and a roll of 60 this is 60 + 1.5 x 40 = 120, which the next line doubles to 240
    // before the orb factor.
    const std::int32_t k =
        Damage::Round(static_cast<float>(CardSteps::Roll(striker, 50, 100)) + 1.5f * static_cast<float>(GetHpCost(striker)));
    return Damage::Round(2.0f * static_cast<float>(k) * OrbFactor());
}

float FinalMasterSpark::PlayEffect(CCommandController& commands, CActor& striker, float time)
{
    const float end = time + kSceneLength;
    CardSteps::PlayBetween(commands, striker, BeamEffect(striker, 120, {6, 6}, {0.5f, 0.5f}, true), time, end);
    CardSteps::PlayBetween(commands, striker, BeamEffect(striker, 122, {5, 5}, {0.3851562f, 0.5f}, true), time, end);
    QueueBeam(commands, striker, time, 3, 8);
    if (CEffect* ring = BeamEffect(striker, 121, {1, 1}, {0.5f, 0.5f}, true)) {
        // The pulses abut, so the ring jumps as one gives way to the next: at 0.5 s it has faded
        // out at scale 6 and starts again at full alpha and scale 1.5.
        for (const auto& pulse : kRingPulses) {
            commands.AddCommand(new CCmdScaling(ring, {pulse.scaleFrom, pulse.scaleFrom}, {pulse.scaleTo, pulse.scaleTo},
                                                time + pulse.from, time + pulse.to));
            commands.AddCommand(new CCmdSetAlpha(ring, 255, 0, time + pulse.from, time + pulse.to));
        }
        commands.AddCommand(new CCmdRotation(ring, ring->rotation, ring->rotation + 6.2831853f, time, end));
        CardSteps::PlayBetween(commands, striker, ring, time, end);
    }
    commands.AddCommand(new CCmdShakeCamera(striker.run ? striker.run->camera : nullptr, 80, 0.6f,
                                            CardSteps::Roll(striker, 30, 36), time));
    return kSceneLength;
}
