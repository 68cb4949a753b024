/*
 * Plays a given voice id for an actor under the same speaking rules as its situation lines, by
 * taking a snapshot of its state and asking SelectSystemVoiceColumn for the normal column.
 */
#include "game/actors/ActorSpeech.h"

#include "app/SoundManager.h"
#include "game/actors/CActor.h"

namespace {

// The abilities that change the column of the voice lines.
constexpr std::int32_t kAbilityChildish = 96, kAbilityNegative = 97, kAbilityParody = 98;

} // namespace

VoiceSpeaker SpeakerOf(const CActor& actor)
{
    VoiceSpeaker speaker;
    speaker.category = actor.status.category;
    speaker.silenced = actor.conditions.IsActive(Silence);
    speaker.yukkuri = actor.conditions.IsActive(Yukkuri);
    speaker.berserk = actor.conditions.IsActive(Berserk);
    speaker.extraBoss = actor.status.HasRace(kRaceExtraBoss);
    speaker.childish = actor.CountOrb(kAbilityChildish);
    speaker.negative = actor.CountOrb(kAbilityNegative);
    speaker.parody = actor.CountOrb(kAbilityParody);
    return speaker;
}

bool SpeakVoice(CActor& actor, std::int32_t voiceId)
{
    if (SelectSystemVoiceColumn(SpeakerOf(actor)) != kColumnNormal)
        return false;
    // A negative id or a missing sound manager leaves the slot's handle as it was, so the result
    // then tells of an earlier voice.
    if (voiceId >= 0 && actor.voice.sound)
        actor.voice.handle = actor.voice.sound->PlayVoice(voiceId);
    return actor.voice.handle != -1;
}
