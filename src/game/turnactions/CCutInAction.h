#pragma once
// Plays a full-screen cut-in as an action of the queue (the shop's thief alarm), with one of
// the alarm voices when asked.

#include "game/actions/ActAction.h"

class ICutInPlayer;
class SoundManager;
namespace Kavra::Random { class IKavraRandomGenerator; }

class CCutInAction : public ActAction {
public:
    /// The alarm voices, by their names in the voice bank (named, not numbered: the bank's ids
    /// count its "None" entry first, one above each line's number counted without it).
    static constexpr const char* kVoices[] = {"Rinnosuke_voice_Event_008", "Rinnosuke_voice_Event_009",
                                              "Rinnosuke_voice_Event_010"};

    /// A negative voice flag plays no voice; the player, sound and random may be null.
    CCutInAction(ICutInPlayer* player, std::int16_t cutInId, std::int16_t voiceFlag, SoundManager* sound,
                 Kavra::Random::IKavraRandomGenerator* random);
    std::int32_t GetType() const override { return 23; }
    /// False for a negative id; else the cut-in starts at once, with one of the alarm voices.
    bool Prepare() override;
    void Begin() override { running = true; }
    /// Done when the cut-in has ended.
    bool Update(float dt) override;

private:
    ICutInPlayer* player_;
    std::int16_t cutInId_;
    std::int16_t voiceFlag_;
    SoundManager* sound_;
    Kavra::Random::IKavraRandomGenerator* random_;
};
