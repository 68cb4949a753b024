#include "characters/SlashAttack.h"

namespace {

constexpr std::int32_t kSlashEffect = 80;
constexpr std::int32_t kSlashSe = 46;

} // namespace

void SlashAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    hitFx[0].effectId = kSlashEffect;
    hitFx[0].seId = kSlashSe;
}
