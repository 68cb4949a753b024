/*
 * Supplies a condition attack with its condition and, after each base Begin, with its own effect
 * timing, look and announcement.
 */
#include "characters/tricksters/Mutation.h"

#include "game/actors/ConditionController.h"

std::int32_t Mutation::GetConditionType() const { return Yukkuri; }

void Mutation::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CConditionAttack::Begin(attacker_, target_, commands_);
    skillEffectDelay = 0.0f;
    spec.offsetY = 0;
    spec.scale = 1.5f;
    announcement = "%sの、正体不明の種！";
}
