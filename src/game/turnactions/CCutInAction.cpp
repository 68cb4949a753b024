/*
 * Starts a cut-in in Prepare and holds its place in the queue until the cut-in player reports the
 * end.
 */
#include "game/turnactions/CCutInAction.h"

#include "app/AdvVoiceNames.h"
#include "app/SoundManager.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/commands/ICutInPlayer.h"

#include <iterator>

CCutInAction::CCutInAction(ICutInPlayer* player, std::int16_t cutInId, std::int16_t voiceFlag, SoundManager* sound,
                           Kavra::Random::IKavraRandomGenerator* random)
    : ActAction(nullptr), player_(player), cutInId_(cutInId), voiceFlag_(voiceFlag), sound_(sound), random_(random)
{
}

bool CCutInAction::Prepare()
{
    if (cutInId_ < 0)
        return false;
    if (player_)
        player_->Play(cutInId_);
    if (voiceFlag_ >= 0 && random_) {
        // The draw comes before the sound check, so the generator advances equally with or without
        // sound.
        const char* voice = kVoices[random_->Next() % std::size(kVoices)];
        if (sound_)
            sound_->PlayVoice(AdvVoiceNames::IdOf(voice));
    }
    return true;
}

// Without a player there is nothing to wait for, and the action ends at once.
bool CCutInAction::Update(float) { return !player_ || player_->HasFinished(); }
