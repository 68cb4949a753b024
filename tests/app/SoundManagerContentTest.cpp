// The sound banks the build packs into the data file hold a playable sound at every id
// the sound manager can play.

#include "app/SoundManager.h"

#include "engine/audio_system/KaAudioSystem.h"
#include "engine/audio_system/KaNullAudioDevice.h"
#include "engine/audio_system/SoundDecoderFactory.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Kavra::FileArchiver::KaArchiveManager;

// The data file is looked up beside the test executable, so the working directory does not matter.
// /proc/self/exe ties this to Linux.
std::filesystem::path DataFilePath()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / Kavra::FileArchiver::kDataArchiveName;
}

// Open without arguments takes its device and its data file from the shared audio system and data
// archive. The first call therefore fails, and the same call succeeds once both are installed.
TEST(SoundManagerContentTest, OpensOnTheGameDeviceAndDataFile)
{
    SoundManager sound;
    EXPECT_FALSE(sound.Open()); // no device installed yet

    auto* system = Kavra::AudioSystem::KaAudioSystem::GetInstance();
    system->SetDevice(std::make_shared<Kavra::AudioSystem::KaNullAudioDevice>());
    KaArchiveManager& data = Kavra::FileArchiver::GetDataArchive();
    ASSERT_TRUE(data.OpenFromFile(DataFilePath().string(), &Kavra::FileArchiver::kArchiveKeyByte));
    EXPECT_TRUE(sound.Open());
    // 227 is the highest effect id, so the effect bank has to reach its full length.
    EXPECT_GE(sound.PlaySE(227), 0);
    // The order matters: the manager releases its sources while the device and the archive still
    // exist, and only then are those two taken away.
    sound.Close();
    EXPECT_EQ(system->GetDevice()->GetSourceCount(), 0u);
    data.Close();
    // The audio system is shared by the whole process, so the device is removed again for whatever
    // runs next.
    system->SetDevice(nullptr);
}

TEST(SoundManagerContentTest, EveryIdOfTheBuiltBanksDecodes)
{
    KaArchiveManager data;
    ASSERT_TRUE(data.OpenFromFile(DataFilePath().string(), &Kavra::FileArchiver::kArchiveKeyByte));

    const struct {
        const char* name;
        std::uint32_t count;
        int format;
    } banks[] = {
        {"bgm.snd", SoundManager::kBGMCount, Kavra::AudioSystem::kSoundFormatVorbis},
        {"se.snd", SoundManager::kSECount, Kavra::AudioSystem::kSoundFormatWave},
        {"voice.snd", SoundManager::kVoiceCount, Kavra::AudioSystem::kSoundFormatSpeex},
    };
    std::vector<std::uint8_t> pcm(4096);
    for (const auto& bank : banks) {
        SCOPED_TRACE(bank.name);
        KaArchiveManager sounds;
        ASSERT_TRUE(sounds.OpenFromArchive(&data, bank.name, &Kavra::FileArchiver::kArchiveKeyByte));
        // The count must match exactly: a short bank would leave ids without a sound, and a longer
        // one would hold entries no id reaches.
        ASSERT_EQ(sounds.GetEntryCount(), bank.count);
        for (std::uint32_t id = 0; id < bank.count; ++id) {
            auto stream = sounds.OpenEntry(id);
            ASSERT_NE(stream, nullptr) << id;
            // The decoder gets only a raw pointer to the stream. The stream is declared first and
            // so destroyed last, which keeps it alive as long as the decoder.
            auto decoder = Kavra::AudioSystem::CreateDecoder(stream.get(), bank.format);
            ASSERT_NE(decoder, nullptr) << id;
            std::uint32_t count = 0;
            ASSERT_TRUE(decoder->Read(pcm.data(), static_cast<std::uint32_t>(pcm.size()), &count)) << id;
            EXPECT_GT(count, 0u) << id;
            if (bank.format == Kavra::AudioSystem::kSoundFormatSpeex) {
                // Every voice plays to its end: 0.2 s at 8 kHz, no sample lost or added.
                std::uint32_t samples = count / 2;
                // Counts are in bytes and a sample takes two, so 1600 samples are 3200 bytes. A
                // read that succeeds with 0 bytes marks the end, which is why the loop goes on
                // even when the first read got everything.
                while (count > 0) {
                    ASSERT_TRUE(decoder->Read(pcm.data(), static_cast<std::uint32_t>(pcm.size()), &count)) << id;
                    samples += count / 2;
                }
                EXPECT_EQ(samples, 1600u) << id;
            }
            if (bank.format == Kavra::AudioSystem::kSoundFormatVorbis) {
                // A loop may start at the very beginning, but it must end later than it starts or
                // there would be nothing to repeat.
                EXPECT_GE(decoder->GetLoopStart(), 0.0) << id;
                EXPECT_GT(decoder->GetLoopEnd(), decoder->GetLoopStart()) << id;
            }
        }
    }
}

} // namespace
