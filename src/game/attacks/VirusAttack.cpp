#include "game/attacks/VirusAttack.h"

void VirusAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    // Runs first, so that the values below win over any the base set-up writes.
    CConditionAttack::Begin(attacker_, target_, commands_);
    spec.scale = 2.0f;
    spec.offsetX = 50;
    spec.offsetY = -30;
    announcement = settings_.line;
}
