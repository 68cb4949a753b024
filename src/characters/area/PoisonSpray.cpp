/*
 * Gives the shared virus skill a slower timing, an in-place swing and the settings of Medicine's
 * two sprays, whose constructors pass them down through PoisonSpray to the base.
 */
#include "characters/area/PoisonSpray.h"

#include "characters/area/MelancholyPoison.h"
#include "characters/area/Neurotoxin.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"

namespace {

constexpr std::int32_t kPoisonSpraySprayRow = 25;

} // namespace

PoisonSpray::PoisonSpray(CDungeonMap* map_, const Settings& settings) : VirusAttack(map_, settings)
{
    skillEffectDelay = 0.8f;
    hitTime = 0.8f;
    idleDelay = 1.2f;
}

void PoisonSpray::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    // The base set-up has to run first, so that the offset written after it is the one that stays.
    VirusAttack::Begin(attacker_, target_, commands_);
    spec.offsetY = 0;
}

void PoisonSpray::AddSwingSteps(float time)
{
    // Without a command list or an attacker no swing is queued.
    if (commands && attacker)
        commands->AddCommand(new CCmdPlayAnim(attacker, kPoisonSpraySprayRow, false, time));
}

const PoisonSpray::Settings MelancholyPoison::kSettings{69, eConditionType::Melancholic, 124, "%sは、憂鬱の毒をふりまいた！"};
const PoisonSpray::Settings Neurotoxin::kSettings{70, eConditionType::Neurotoxin, 138, "%sは、神経毒をふりまいた！"};
