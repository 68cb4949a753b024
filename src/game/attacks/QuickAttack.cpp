/*
 * Trades power for repeats: rank 2 gives 4 swings at 0.35 each, 1.4 in all, and rank 0 one at 1.1.
 */
#include "game/attacks/QuickAttack.h"

#include <algorithm>

QuickAttack::QuickAttack(CDungeonMap* map, std::int32_t rank) : CStrikeAttack(map)
{
    ownRepeatCount = std::max(2 * rank, 1);
    repeatCount = ownRepeatCount;
    power = 1.0f / static_cast<float>(ownRepeatCount) + 0.1f;
}
