#include "characters/tricksters/FlashAttack.h"

#include "game/actors/CActor.h"

namespace {

constexpr std::int8_t kFlashAttackAlwaysRolled = 100;

} // namespace

void FlashAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    const std::int32_t colour = hitFx[0].colour;
    hitFx[0] = kFlashFx;
    hitFx[0].colour = colour;
    noRush = true;
    // The method lives on across rank changes: the pierce is decided afresh each time.
    const bool pierces = attacker_ && attacker_->status.rank <= kLastPiercingRank;
    defenceRollChance = pierces ? kFlashAttackAlwaysRolled : 0;
    defenceFactor = pierces ? 0.0f : 1.0f;
}
