#pragma once
// The game's one entry to sound: music by track id with fades, sound effects and voices by
// id with handles, jingles that duck the music, and the three volume groups.

#include "engine/audio_system/VolumeFader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <utility>

namespace Kavra::AudioSystem { class IKavraAudioDevice; class IKavraAudioSource; }
namespace Kavra::FileArchiver { class KaArchiveManager; class KaFileStream; }

/// The volume groups, also the sound banks.
enum eSoundCategory : std::int32_t { SoundCategoryBGM = 0, SoundCategorySE = 1, SoundCategoryVoice = 2 };

class SoundManager {
public:
    static constexpr std::int32_t kBGMCount = 41;    // BGM01..BGM41
    static constexpr std::int32_t kSECount = 228;    // ids 220..227 are the jingles
    static constexpr std::int32_t kVoiceCount = 3486;
    static constexpr std::int32_t kFirstJingle = 220;
    static constexpr std::size_t kMaxVoices = 4;
    static constexpr std::size_t kMaxSoundEffects = 8;

    SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    /// Closes the manager; the device must still exist when it is open.
    virtual ~SoundManager();

    /// Takes the audio system's device and opens "bgm.snd", "se.snd" and "voice.snd" of the
    /// data archive; false without a device or at the first bank that does not open (those
    /// before stay open).
    bool Open();
    /// The same on a given device and parent archive (neither owned; both must outlive the
    /// open manager).
    bool Open(Kavra::AudioSystem::IKavraAudioDevice* device, Kavra::FileArchiver::KaArchiveManager* dataArchive);
    /// Stops and destroys every sound, closes the banks and forgets the device.
    void Close();
    /// Advances fades by dt seconds and drops the sounds that stopped since the last update.
    void Update(float dt);

    /// Plays track id (0..40) looped, over a fade-in of fadeIn seconds when above 0. The
    /// current track goes on untouched; another one fades out in 0.2 s. An id out of range
    /// stops the music.
    void PlayBGM(std::int32_t id, float fadeIn);
    /// Fades the current track out over fadeOut seconds (0.2 s when not above 0).
    void StopBGM(float fadeOut);
    /// Fades the current track from its present volume to target over duration seconds.
    void SetBGMFade(float duration, float target);
    /// The handle of a new voice, or -1 for an id out of range, four voices playing or an
    /// entry that cannot be opened.
    std::int32_t PlayVoice(std::int32_t id);
    /// The handle of a new sound effect (an effect already listed restarts under its old
    /// handle), or -1 for an id out of range, eight effects listed or an entry that cannot
    /// be opened. A jingle ducks the music until the last jingle has ended.
    std::int32_t PlaySE(std::int32_t id);
    /// Stops the voice or effect (list SoundCategoryVoice or SoundCategorySE) with the handle,
    /// or every one of the list for a handle below 0.
    void StopSound(std::int32_t handle, eSoundCategory list);
    /// Whether the voice (any voice for a handle below 0) is listed; a sound stays listed
    /// until the update after it ended.
    bool IsVoicePlaying(std::int32_t handle) const;
    bool IsSEPlaying(std::int32_t handle) const;
    /// Whether a track is current (it may be silent when its entry could not be read).
    bool IsBGMPlaying() const;
    /// The id of the current track; -1 for none.
    std::int32_t GetCurrentBGM() const { return currentBGM_; }

    /// Category volumes 0..1: music applies at once to both music slots, the others to every
    /// listed sound of their group; sounds started later take the new value.
    void SetBGMVolume(float volume);
    void SetSEVolume(float volume);
    void SetVoiceVolume(float volume);
    float GetBGMVolume() const { return categories_[SoundCategoryBGM].volume; }
    float GetSEVolume() const { return categories_[SoundCategorySE].volume; }
    float GetVoiceVolume() const { return categories_[SoundCategoryVoice].volume; }

    /// Called with the group and the id of every sound effect or voice that starts (or, for a
    /// listed effect, restarts); empty: none. For whoever watches what the game says, as the
    /// whole-program tests do.
    using PlayListener = std::function<void(eSoundCategory category, std::int32_t id)>;
    void SetPlayListener(PlayListener listener) { playListener_ = std::move(listener); }

private:
    struct SoundRecord {
        std::int32_t handle = -1;
        std::int32_t id = -1;
        std::unique_ptr<Kavra::FileArchiver::KaFileStream> stream;
        Kavra::AudioSystem::IKavraAudioSource* source = nullptr;
        Kavra::AudioSystem::VolumeFader fader{};
    };
    struct Category {
        Kavra::FileArchiver::KaArchiveManager* bank = nullptr; // owned
        float volume = 1.0f;
    };
    using SoundList = std::list<SoundRecord>;

    void Destroy(SoundRecord& record);
    std::int32_t Start(SoundList& list, eSoundCategory category, std::int32_t id, std::int32_t format);
    void ApplyVolume(SoundList& list, float volume);
    static void StartFade(SoundRecord& slot, float duration, float target);
    SoundList& ListOf(eSoundCategory category);
    static bool IsListed(const SoundList& list, std::int32_t handle);

    Kavra::AudioSystem::IKavraAudioDevice* device_ = nullptr;
    Category categories_[3];
    SoundRecord music_[2]; // 0 the current track, 1 the one fading out
    std::int32_t currentBGM_ = -1;
    std::uint32_t handleCounter_ = 0;
    SoundList voices_;
    SoundList soundEffects_;
    std::int32_t jingleHandle_ = -1; // the jingle that holds the music ducked
    float savedBGMVolume_ = 1.0f;
    PlayListener playListener_;
};
