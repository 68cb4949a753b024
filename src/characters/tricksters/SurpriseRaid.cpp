/*
 * Prepares a condition attack that inflicts Unhinged. The constructor fixes its hit rules, Begin
 * adds the announcement and timings for one use, and AddSwingSteps queues two animation rows back
 * to back.
 */
#include "characters/tricksters/SurpriseRaid.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"

SurpriseRaid::SurpriseRaid(CDungeonMap* map_) : CConditionAttack(map_)
{
    choiceWeight = 0;
    hitKind = 1;
    damageKind = 6;
    rangeType = 0;
    reach = 1;
}

std::int32_t SurpriseRaid::GetConditionType() const { return Unhinged; }

void SurpriseRaid::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    // The base set-up runs first, so the values assigned below are the ones that stand.
    CConditionAttack::Begin(attacker_, target_, commands_);
    announcement = "%sの不意打ち！";
    spec.scale = 2.0f;
    spec.offsetY = 0;
    skillEffectDelay = 0.4f;
    hitTime = 0.5f;
    // Rows of 0.5 s and 0.7 s give 1.2 s.
    idleDelay = attacker_ ? attacker_->GetMotionDuration(kPopRow) + attacker_->GetMotionDuration(kBoastRow) : 0.0f;
}

void SurpriseRaid::AddSwingSteps(float time)
{
    if (!commands || !attacker)
        return;
    commands->AddCommand(new CCmdPlayAnim(attacker, kPopRow, false, time));
    commands->AddCommand(new CCmdPlayAnim(attacker, kBoastRow, false, time + attacker->GetMotionDuration(kPopRow)));
}
