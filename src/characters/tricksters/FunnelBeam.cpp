/*
 * Configures a shooting attack at construction and sets its attack sound on each Begin, after the
 * base call so that this value stands.
 */
#include "characters/tricksters/FunnelBeam.h"

FunnelBeam::FunnelBeam(CDungeonMap* map_) : CShootAttack(map_)
{
    choiceWeight = 100;
    rangeType = 1;
    reach = 5;
    projectileEffectId = kBeamEffect;
    shotSe = kShotSe;
}

void FunnelBeam::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CShootAttack::Begin(attacker_, target_, commands_);
    attackSe = kBeamSe;
}
