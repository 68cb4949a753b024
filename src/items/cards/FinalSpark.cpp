/*
 * Prices a laser strike at half the striker's current HP, turns that cost into power, and queues
 * one splash, a beam and a camera shake, returning the scene's length.
 */
#include "items/cards/FinalSpark.h"

#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"

#include <cmath>

std::int32_t FinalSpark::GetHpCost(const CActor& riduzi) const
{
    return static_cast<std::int32_t>(std::floor(static_cast<float>(riduzi.status.hp) * 0.5f));
}

std::int32_t FinalSpark::CalcPower(CActor& striker, CActor&)
{
    // Roll and cost are summed as integers, so rounding happens once: 81 HP costs 40, and with a
    // roll of 30 that gives 140 before the orb factor.
    return Damage::Round(2.0f * static_cast<float>(CardSteps::Roll(striker, 20, 40) + GetHpCost(striker)) * OrbFactor());
}

float FinalSpark::PlayEffect(CCommandController& commands, CActor& striker, float time)
{
    CardSteps::PlayBetween(commands, striker, BeamEffect(striker, 122, {5, 5}, {0.3851562f, 0.5f}, true), time,
                           time + kSceneLength);
    QueueBeam(commands, striker, time, 2, 5.5f);
    commands.AddCommand(new CCmdShakeCamera(striker.run ? striker.run->camera : nullptr, 80, 0.3333333f,
                                            CardSteps::Roll(striker, 24, 30), time));
    return kSceneLength;
}
