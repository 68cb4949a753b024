#pragma once
// An actor's own lines spoken by voice id, beside the situation lines its voice set chooses:
// the boss moves' presentations say a line of the voice bank at a set time.

#include "game/actors/ActorVoice.h"

#include <cstdint>

class CActor;

/// What the voice choice reads of the actor now (its category, conditions, race and the
/// voice abilities it carries).
VoiceSpeaker SpeakerOf(const CActor& actor);
/// The actor says the voice of the sound bank's id in its voice slot, unless it may not speak
/// now (only the normal column of the voice choice speaks: among enemies, bosses of race
/// ExtraBoss) or the id is negative; whether the slot holds a playing voice.
bool SpeakVoice(CActor& actor, std::int32_t voiceId);
