#pragma once
// The miasma burst of the route-11 floor events, in its least form: it stands in until the
// boss behaviours exist, which add the burst's presentation. The damage already goes through
// the game's hit steps for damage without an attacker.

#include <cstdint>

class CActor;
class CCommandController;

/// Appends the burst's presentation of the actor (none yet) and returns the time it ends: the
/// delay itself.
float MiasmaBurst(CCommandController& commands, CActor& actor, float delay, std::int32_t variant);
/// Appends the miasma damage to the leader at the time (the actor's kind is the cause); true
/// when the leader survives it (damage below its HP), false when its death was appended too.
bool MiasmaBurstHit(CCommandController& commands, CActor& actor, CActor& leader, float time, std::int32_t damage,
                    bool flag);
