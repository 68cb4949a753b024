#pragma once
// The spider's miasma: the burst an actor releases on the leader (the boss Yamame's answer to
// every hit, and the three route-11 story events), the damage it does, and the leader's
// reaction when it survives one of the events.

#include <cstdint>

class CActor;
class CCommandController;
class IScreenEffect;

/// The attack type id of the miasma (the ability "毒蜘蛛ウィルス制御不能").
inline constexpr std::int32_t kMiasmaTypeId = 166;

/// Appends the burst of the source at the time (variant 0-2: the story events, 3: the boss's
/// answer): the source's voice and motions, the three clouds one after another, then the curse
/// falling on the leader; returns the time the burst ends.
float MiasmaBurst(CCommandController& commands, CActor& source, float time, std::int32_t variant);

/// The miasma's damage to the victim, applied at the time as it is (no hit rule); true when
/// the victim survives it (the amount below its HP now), false when its certain death was
/// appended too.
bool MiasmaBurstHit(CCommandController& commands, CActor& source, CActor& victim, float time, std::int32_t amount);

/// The player's reaction after surviving story event 0-2: its voice and motions, a flash over
/// the screen, the floor's screen effect changed (`effect` may be null) and, for good, its
/// motions slowed.
void QueueVoiceReaction(CCommandController& commands, CActor& player, float time, std::int32_t event,
                        IScreenEffect* effect);
