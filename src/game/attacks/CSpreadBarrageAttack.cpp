/*
 * Casts once, then fires five lines turned from the attacker's facing.
 */
#include "game/attacks/CSpreadBarrageAttack.h"

#include "game/actors/CActor.h"

CSpreadBarrageAttack::CSpreadBarrageAttack(CDungeonMap* map) : CBarrageAttack(map) { reach = 5; }

bool CSpreadBarrageAttack::Execute()
{
    BeginCast();
    const std::int32_t facing = attacker ? attacker->GetFacing() : 0;
    // The sum wraps at eight: facing 6 with turn 3 gives 1.
    for (std::int32_t turn : kTurns)
        FireLine((facing + turn) % 8);
    return true;
}
