/*
 * Gives the miasma burst its end time and turns its damage into hit steps on the leader.
 */
#include "dungeon/run/MiasmaBurst.h"

#include "game/actors/CActor.h"
#include "game/turnloop/HitSteps.h"

float MiasmaBurst(CCommandController&, CActor&, float delay, std::int32_t)
{
    return delay;
}

bool MiasmaBurstHit(CCommandController& commands, CActor& actor, CActor& leader, float time, std::int32_t damage,
                    bool)
{
    // Damage equal to the HP kills: with 10 HP, 9 answers true and 10 false. The HP is compared
    // before the steps are appended, so the answer rests on its value at the call.
    const bool survives = damage < leader.status.hp;
    HitSteps::AddDamageTakenSteps(commands, leader, actor.status.type, damage, time);
    return survives;
}
