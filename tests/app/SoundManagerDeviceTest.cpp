// The sound manager on the engine's own audio device, playing the built sample banks
// through a back-end the test pulls by hand.

#include "app/SoundManager.h"

#include "engine/audio_system/XAudio2Device.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaThreadManager.h"
#include "platform/audio/PullAudioOutput.h"

#include "support/ThreadRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using Kavra::FileArchiver::KaArchiveManager;

// Sources run engine threads: end the thread registry before the program ends.
const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new Kavra::Testing::ThreadRegistryEnvironment);

constexpr std::uint32_t kOutputRate = 8000;
constexpr std::size_t kStep = 400; // 50 ms of output per pull

class SoundManagerDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                          Kavra::FileArchiver::kDataArchiveName;
        ASSERT_TRUE(data_.OpenFromFile(path.string(), &Kavra::FileArchiver::kArchiveKeyByte));
        device_ = std::make_unique<Kavra::AudioSystem::XAudio2::XAudio2Device>([this] {
            auto output = std::make_unique<platform::PullAudioOutput>(kOutputRate);
            output_ = output.get();
            return output;
        });
        ASSERT_TRUE(device_->Initialize());
        ASSERT_TRUE(sound_.Open(device_.get(), &data_));
    }
    void TearDown() override
    {
        sound_.Close();
        device_.reset();
    }

    // Plays `seconds` of output, one frame update per pull; the loudest sample heard.
    int Play(double seconds)
    {
        int loudest = 0;
        for (double t = 0; t < seconds; t += double(kStep) / kOutputRate) {
            for (std::int16_t sample : output_->Pull(kStep)) loudest = std::max(loudest, std::abs(int(sample)));
            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // lets the streaming threads refill
            sound_.Update(float(kStep) / kOutputRate);
        }
        return loudest;
    }

    KaArchiveManager data_;
    std::unique_ptr<Kavra::AudioSystem::XAudio2::XAudio2Device> device_;
    platform::PullAudioOutput* output_ = nullptr;
    SoundManager sound_;
};

TEST_F(SoundManagerDeviceTest, EffectsAndVoicesEndByThemselvesWhileMusicLoops)
{
    sound_.PlayBGM(0, 0.0f);
    const std::int32_t effect = sound_.PlaySE(0);   // 0.1 s
    const std::int32_t voice = sound_.PlayVoice(0); // 0.2 s
    ASSERT_GE(effect, 0);
    ASSERT_GE(voice, 0);

    EXPECT_GT(Play(3.0), 1000); // the two-second track loops on past its end
    EXPECT_FALSE(sound_.IsSEPlaying(effect));
    EXPECT_FALSE(sound_.IsVoicePlaying(voice));
    EXPECT_TRUE(sound_.IsBGMPlaying());

    sound_.StopBGM(0.2f);
    Play(0.4);
    EXPECT_LT(Play(0.2), 50); // faded out and gone
    EXPECT_EQ(device_->GetSourceCount(), 0u);
}

} // namespace
