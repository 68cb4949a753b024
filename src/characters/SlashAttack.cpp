/*
 * Shows a strike as a slash by replacing only hitFx[0]'s effect and sound.
 */
#include "characters/SlashAttack.h"

void SlashAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    hitFx[0].effectId = kSlashFx.effectId;
    hitFx[0].seId = kSlashFx.seId;
}
