/*
 * Drives SoundManager against a recording device, so format, volume, plays and release of each
 * source are read from a log. The banks are built in memory and opened as one data archive. Time
 * moves only when a test calls Update with a number of seconds, which advances the fades and drops
 * sounds that have ended; a test ends a sound by clearing the playing flag in its log. Logs are
 * numbered in the order the sources were created.
 */
#include "app/SoundManager.h"

#include "support/RecordingAudioDevice.h"

#include "engine/audio_system/KaNullAudioDevice.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/KfaWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Kavra::FileArchiver::KaArchiveManager;

constexpr std::uint32_t kVoiceBankSize = 10; // shorter than the voice ids, as a damaged bank may be

// A bank of `count` entries, each its own few bytes (the recording device reads none of them).
std::vector<std::uint8_t> Bank(std::uint32_t count)
{
    std::vector<kfapack::PackEntry> entries;
    // The index is split into low and high byte, so entries stay distinct past 255: entry 300
    // starts with 0x2C, 0x01.
    for (std::uint32_t i = 0; i < count; ++i)
        entries.push_back({"", {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0x5A}});
    kfapack::PackOptions options;
    // The entries carry no names, so a sound can be found only by its index in the bank.
    options.names = false;
    options.scrambled = true;
    return kfapack::PackArchive(entries, options);
}

// A data archive in memory holding the banks named.
class DataArchive {
public:
    // Adds the requested banks in the fixed order of the names table, whatever order the caller
    // lists them in. Leaving a name out gives a data file that lacks that bank.
    explicit DataArchive(const std::vector<std::string>& banks)
    {
        const std::uint32_t sizes[] = {SoundManager::kBGMCount, SoundManager::kSECount, kVoiceBankSize};
        const char* const names[] = {"bgm.snd", "se.snd", "voice.snd"};
        std::vector<kfapack::PackEntry> entries;
        for (int i = 0; i < 3; ++i)
            for (const std::string& bank : banks)
                if (bank == names[i]) entries.push_back({names[i], Bank(sizes[i])});
        kfapack::PackOptions options;
        options.scrambled = true;
        bytes_ = kfapack::PackArchive(entries, options);
        EXPECT_TRUE(archive.OpenFromMemory(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()),
                                           &Kavra::FileArchiver::kArchiveKeyByte));
        EXPECT_TRUE(archive.PreloadAll());
    }

    KaArchiveManager archive;

private:
    // A member and not a local, so the memory handed to OpenFromMemory is still there after the
    // constructor returns.
    std::vector<std::uint8_t> bytes_;
};

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sound.Open(&device, &data.archive)); }
    void TearDown() override { sound.Close(); }

    // A log stays readable after its source is destroyed, which is how the tests see the release.
    // An index for a source never created throws instead of reading past the end.
    const SourceLog& Log(std::size_t index) const { return *device.created.at(index); }
    SourceLog& Log(std::size_t index) { return *device.created.at(index); }

    RecordingAudioDevice device;
    DataArchive data{{"bgm.snd", "se.snd", "voice.snd"}};
    SoundManager sound; // closed before the banks' parent and the device go
};

TEST(SoundManagerOpenTest, EveryBankMustOpen)
{
    RecordingAudioDevice device;
    DataArchive noVoices({"bgm.snd", "se.snd"});
    SoundManager sound;
    EXPECT_FALSE(sound.Open(&device, &noVoices.archive));
    // A missing device is refused too, and Close must cope with a manager that never opened.
    EXPECT_FALSE(sound.Open(nullptr, &noVoices.archive));
    sound.Close();
}

TEST_F(SoundManagerTest, MusicLoopsAtTheMusicVolumeAndTheSameTrackIsLeftAlone)
{
    sound.SetBGMVolume(0.6f);
    sound.PlayBGM(3, 0.0f);
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(Log(0).format, 2); // Ogg Vorbis
    EXPECT_EQ(Log(0).mode, 1);
    EXPECT_EQ(Log(0).loopCount, -1);
    EXPECT_FLOAT_EQ(Log(0).volume, 0.6f);
    EXPECT_EQ(Log(0).plays, 1);
    EXPECT_TRUE(sound.IsBGMPlaying());
    EXPECT_EQ(sound.GetCurrentBGM(), 3);

    // Asking for the current track again is ignored together with its fade time. A restart with a
    // 2 s fade would stand at a quarter of 0.6, or 0.15, after the next update.
    sound.PlayBGM(3, 2.0f);
    sound.Update(0.5f);
    EXPECT_EQ(device.created.size(), 1u);
    EXPECT_EQ(Log(0).plays, 1);
    EXPECT_FLOAT_EQ(Log(0).volume, 0.6f); // no fade-in started either
}

TEST_F(SoundManagerTest, NewTrackFadesTheOldOneOutOverAFifthOfASecond)
{
    sound.PlayBGM(1, 0.0f);
    sound.PlayBGM(2, 1.0f);
    ASSERT_EQ(device.created.size(), 2u);
    EXPECT_FLOAT_EQ(Log(1).volume, 0.0f); // the new track fades in from silence
    EXPECT_EQ(sound.GetCurrentBGM(), 2);

    // The old track fades over a fixed 0.2 s and the new one over the 1 s asked for, so 0.1 s
    // brings them to 0.5 and 0.1. After 0.2 s the old source is stopped and destroyed, and 0.8 s
    // more completes the new one.
    sound.Update(0.1f);
    EXPECT_NEAR(Log(0).volume, 0.5f, 1e-5f);
    EXPECT_NEAR(Log(1).volume, 0.1f, 1e-5f);
    sound.Update(0.1f);
    EXPECT_TRUE(Log(0).destroyed);
    EXPECT_GE(Log(0).stops, 1);
    EXPECT_EQ(device.GetSourceCount(), 1u);
    sound.Update(0.8f);
    EXPECT_FLOAT_EQ(Log(1).volume, 1.0f);
}

TEST_F(SoundManagerTest, IdOutOfRangeStopsTheMusic)
{
    // 41 is just past the last track. Either id acts as a stop with the usual 0.2 s fade. Current
    // is -1 at once, while the source lives on until the fade ends, so track 0 can start afresh in
    // the second round.
    for (std::int32_t id : {41, -1}) {
        sound.PlayBGM(0, 0.0f);
        sound.PlayBGM(id, 0.0f);
        EXPECT_FALSE(sound.IsBGMPlaying());
        EXPECT_EQ(sound.GetCurrentBGM(), -1);
        // The invalid id creates no source, so the newest log still belongs to track 0.
        SourceLog& fading = *device.created.back();
        sound.Update(0.1f);
        EXPECT_NEAR(fading.volume, 0.5f, 1e-5f) << id;
        sound.Update(0.1f);
        EXPECT_TRUE(fading.destroyed) << id;
    }
}

// Only one track at a time can be fading out. When the current track starts to fade, the one
// already fading is cut off and destroyed without waiting for an update.
TEST_F(SoundManagerTest, SecondStopEndsTheFirstFadeAtOnce)
{
    sound.PlayBGM(5, 0.0f);
    sound.PlayBGM(6, 0.0f); // 5 fades out
    sound.StopBGM(1.0f);    // 5 goes at once, 6 fades over 1 s
    EXPECT_TRUE(Log(0).destroyed);
    EXPECT_FALSE(Log(1).destroyed);
    // With nothing current, a stop must not touch the running fade, so track 6 is still at half
    // volume after 0.5 s of its 1 s.
    sound.StopBGM(1.0f); // nothing current: nothing happens
    EXPECT_FALSE(Log(1).destroyed);
    sound.Update(0.5f);
    EXPECT_NEAR(Log(1).volume, 0.5f, 1e-5f);
}

TEST_F(SoundManagerTest, AtMostEightEffectsAndAListedEffectRestartsUnderItsHandle)
{
    sound.SetSEVolume(0.4f);
    std::vector<std::int32_t> handles;
    for (std::int32_t id = 10; id < 18; ++id) handles.push_back(sound.PlaySE(id));
    for (std::size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(handles[i], static_cast<std::int32_t>(i));
    EXPECT_EQ(Log(0).format, 1); // WAVE
    EXPECT_EQ(Log(0).loopCount, 0);
    EXPECT_FLOAT_EQ(Log(0).volume, 0.4f);

    // A full list is checked before the search for a listed effect, so even effect 12, which could
    // reuse its source, is turned away.
    EXPECT_EQ(sound.PlaySE(18), -1); // a ninth
    EXPECT_EQ(sound.PlaySE(12), -1); // listed, but the list is full

    sound.StopSound(handles[0], SoundCategorySE);
    EXPECT_TRUE(Log(0).destroyed);
    // Ids 10 to 17 got handles 0 to 7, so effect 12 has handle 2. With a slot free it is played
    // again on its old source: its play count becomes 2 and the number of sources stays at 8.
    EXPECT_EQ(sound.PlaySE(12), handles[2]);
    EXPECT_EQ(Log(2).plays, 2);
    EXPECT_EQ(device.created.size(), 8u);

    for (std::int32_t id : {228, -1}) EXPECT_EQ(sound.PlaySE(id), -1);
}

TEST_F(SoundManagerTest, AtMostFourVoicesAndOnlyEntriesTheBankHolds)
{
    for (std::int32_t id = 0; id < 4; ++id) EXPECT_GE(sound.PlayVoice(id), 0);
    EXPECT_EQ(Log(0).format, 3); // Ogg Speex
    EXPECT_EQ(sound.PlayVoice(4), -1);
    // Handle -1 stands for every sound of the category, both when stopping and when asking what is
    // playing.
    sound.StopSound(-1, SoundCategoryVoice);
    EXPECT_FALSE(sound.IsVoicePlaying(-1));

    // The first id is out of the voice range. The second is in range but has no entry in this
    // short bank. Neither may create a source.
    EXPECT_EQ(sound.PlayVoice(3486), -1);
    EXPECT_EQ(sound.PlayVoice(kVoiceBankSize), -1); // a valid id past the end of a short bank
    EXPECT_EQ(device.created.size(), 4u);
}

TEST_F(SoundManagerTest, SoundsStayListedUntilTheUpdateAfterTheyStopped)
{
    EXPECT_FALSE(sound.IsSEPlaying(-1));
    const std::int32_t first = sound.PlaySE(1);
    const std::int32_t second = sound.PlaySE(2);
    const std::int32_t voice = sound.PlayVoice(7);
    EXPECT_TRUE(sound.IsSEPlaying(-1));

    Log(0).playing = false; // the first effect ended
    // The end of a sound is noticed only in Update, so the handle still counts as playing here
    // although the source has stopped.
    EXPECT_TRUE(sound.IsSEPlaying(first));
    sound.Update(0.016f);
    EXPECT_FALSE(sound.IsSEPlaying(first));
    EXPECT_TRUE(Log(0).destroyed);
    EXPECT_TRUE(sound.IsSEPlaying(second));
    EXPECT_TRUE(sound.IsSEPlaying(-1));
    EXPECT_TRUE(sound.IsVoicePlaying(voice));

    Log(1).playing = false;
    Log(2).playing = false;
    sound.Update(0.016f);
    EXPECT_FALSE(sound.IsSEPlaying(-1));
    EXPECT_FALSE(sound.IsVoicePlaying(voice));
    EXPECT_EQ(device.GetSourceCount(), 0u);
}

TEST_F(SoundManagerTest, JinglesDuckTheMusicUntilTheLastHasEnded)
{
    sound.SetBGMVolume(0.8f);
    sound.PlayBGM(0, 0.0f);
    SourceLog& music = Log(0);

    const std::int32_t first = sound.PlaySE(220);
    // Effect 220 fades the music to silence over 0.2 s, so after 0.1 s the volume is half of 0.8.
    sound.Update(0.1f);
    EXPECT_NEAR(music.volume, 0.4f, 1e-5f);
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(music.volume, 0.0f);

    sound.PlaySE(5); // an ordinary effect changes nothing
    const std::int32_t second = sound.PlaySE(227);
    // The replacement happens within PlaySE, without an update. The music stays silent because a
    // jingle is still playing.
    EXPECT_FALSE(sound.IsSEPlaying(first)); // the second jingle replaces the first
    sound.Update(1.0f);
    EXPECT_FLOAT_EQ(music.volume, 0.0f);

    device.created.back()->playing = false; // the second jingle ends
    // A step of 0 s lets the manager notice the end without moving any fade. The music then takes
    // 0.5 s to return: 0.4 after 0.25 s and 0.8 after the rest.
    sound.Update(0.0f);
    EXPECT_FALSE(sound.IsSEPlaying(second));
    sound.Update(0.25f);
    EXPECT_NEAR(music.volume, 0.4f, 1e-5f);
    sound.Update(0.25f);
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
}

TEST_F(SoundManagerTest, VolumesReachThePlayingSoundsOfTheirGroup)
{
    sound.PlayBGM(0, 0.0f);
    sound.PlayBGM(1, 0.0f); // 0 is fading out
    sound.PlaySE(3);
    sound.PlayVoice(3);
    sound.SetBGMVolume(0.3f);
    sound.SetSEVolume(0.2f);
    sound.SetVoiceVolume(0.7f);
    // The track fading out follows the music volume too. No update has run since its fade began,
    // so it shows the full 0.3.
    EXPECT_FLOAT_EQ(Log(0).volume, 0.3f);
    EXPECT_FLOAT_EQ(Log(1).volume, 0.3f);
    EXPECT_FLOAT_EQ(Log(2).volume, 0.2f);
    EXPECT_FLOAT_EQ(Log(3).volume, 0.7f);
}

TEST_F(SoundManagerTest, CloseReleasesEverySound)
{
    sound.PlayBGM(0, 0.0f);
    sound.PlayBGM(1, 0.0f);
    sound.PlaySE(220);
    sound.PlayVoice(1);
    sound.Close();
    // Four sources were alive, the fading track among them, and none may wait for its fade to end.
    EXPECT_EQ(device.GetSourceCount(), 0u);
    EXPECT_FALSE(sound.IsBGMPlaying());
    EXPECT_FALSE(sound.IsSEPlaying(-1));
    EXPECT_EQ(sound.PlaySE(1), -1); // no banks any more
}

TEST(SoundManagerNullDeviceTest, HandlesComeBackAndGoAtTheNextUpdate)
{
    Kavra::AudioSystem::KaNullAudioDevice device;
    DataArchive data({"bgm.snd", "se.snd", "voice.snd"});
    SoundManager sound;
    ASSERT_TRUE(sound.Open(&device, &data.archive));

    sound.PlayBGM(4, 0.5f);
    const std::int32_t effect = sound.PlaySE(9);
    const std::int32_t voice = sound.PlayVoice(2);
    EXPECT_GE(effect, 0);
    // The voice gets a higher handle than the effect started before it, so the two cannot be
    // confused.
    EXPECT_GT(voice, effect);
    EXPECT_TRUE(sound.IsSEPlaying(effect));
    // Sounds on this device do not count as playing, so the first update removes the effect and
    // the voice.
    sound.Update(0.016f);
    EXPECT_FALSE(sound.IsSEPlaying(effect));
    EXPECT_FALSE(sound.IsVoicePlaying(voice));
    EXPECT_TRUE(sound.IsBGMPlaying()); // a silent track is still the current one
    sound.Close();
    EXPECT_EQ(device.GetSourceCount(), 0u);
}

} // namespace
