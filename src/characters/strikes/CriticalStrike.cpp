/*
 * Makes the ordinary strike critical by setting its chance anew after each Begin, and puts an
 * announcement in front of both the shown and the unseen path. The overrides hand the rest of the
 * work to CStrikeAttack, and both paths share one text.
 */
#include "characters/strikes/CriticalStrike.h"

#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/commands/IMessageWindow.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::int8_t kAlwaysCritical = 100;
constexpr std::int32_t kCriticalStrikeChargeEffect = 71; // hatsudoR
constexpr float kCriticalStrikeChargeTime = 0.25f;

std::string Announcement(const CActor& attacker)
{
    char text[128];
    std::snprintf(text, sizeof text, "%sの痛恨！", attacker.GetName() ? attacker.GetName() : "");
    return text;
}

} // namespace

CriticalStrike::CriticalStrike(CDungeonMap* map_, std::int8_t weight) : CStrikeAttack(map_)
{
    choiceWeight = weight;
    hitKind = 0;
}

void CriticalStrike::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    // Has to come after the base Begin, which could overwrite a value set earlier.
    criticalChance = kAlwaysCritical;
}

void CriticalStrike::PresentAnimated()
{
    // Without an attacker only the announcement and the charge effect are left out; the base
    // presentation still runs.
    if (attacker) {
        AddLogMessage(Announcement(*attacker), 0.0f, 0);
        CSkillAttack::AppendHitEffect(attacker, attacker, commands, kCriticalStrikeChargeEffect, kCriticalStrikeChargeTime);
    }
    CStrikeAttack::PresentAnimated();
}

void CriticalStrike::ApplyUnseen()
{
    if (attacker && attacker->run && attacker->run->messages)
        attacker->run->messages->AddMessage(Announcement(*attacker), 1);
    CStrikeAttack::ApplyUnseen();
}
