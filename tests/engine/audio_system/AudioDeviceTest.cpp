/*
 * Exercises the audio devices, their sources, the volume fader and the system that holds the
 * current device, without needing a sound card. Devices get their output from a factory passed in,
 * so a test can supply none, or a pull output whose mix it reads sample by sample. The common rule
 * is that creating a source yields an object even when the sound cannot play: a null source that
 * accepts calls and stays silent.
 */
#include "engine/audio_system/KaAudioSystem.h"
#include "engine/audio_system/KaNullAudioDevice.h"
#include "engine/audio_system/KaNullAudioSource.h"
#include "engine/audio_system/VolumeFader.h"
#include "engine/audio_system/XAudio2Device.h"
#include "engine/audio_system/XAudio2Source.h"
#include "platform/audio/PullAudioOutput.h"
#include "soundbank/SoundSynth.h"
#include "soundbank/WaveWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace Kavra::AudioSystem;

TEST(AudioDeviceTest, WithoutAnOutputTheNullDeviceGivesSilentSources)
{
    // The factory returns an empty pointer, which is how a missing output reaches the device.
    XAudio2::XAudio2Device failing([] { return std::unique_ptr<platform::AudioOutput>(); });
    EXPECT_FALSE(failing.Initialize());
    EXPECT_EQ(failing.GetMasterVolume(), 0.0f);
    EXPECT_EQ(failing.GetMixer(), nullptr);

    KaNullAudioDevice device;
    const std::uint8_t bytes[4] = {};
    IKavraAudioSource* sources[] = {device.CreateSource(nullptr, 1, 2),
                                    device.CreateSourceFromMemory(bytes, 4, 0, 1)};
    for (IKavraAudioSource* source : sources) {
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->IsNull());
        // Play reports success although nothing plays, so callers need no separate path for silent
        // sources.
        EXPECT_TRUE(source->Play(true));
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->GetVolume(), 1.0f);
        EXPECT_FALSE(source->Seek(1.0));
    }
    EXPECT_EQ(sources[1]->GetMode(), 0);
    // The null device ignores the new volume and keeps reporting 1.0.
    device.SetMasterVolume(0.3f);
    EXPECT_EQ(device.GetMasterVolume(), 1.0f);
    EXPECT_FALSE(device.DestroySource(nullptr));
    EXPECT_TRUE(device.DestroySource(sources[0]));
    // The pointer was already given up by the call before, so the device has to look for it in its
    // list and not follow it.
    EXPECT_FALSE(device.DestroySource(sources[0])) << "no longer listed";
    EXPECT_EQ(device.GetSourceCount(), 1u);
}

TEST(AudioDeviceTest, ASoundThatCannotBePlayedBecomesAListedNullSource)
{
    XAudio2::XAudio2Device device([] { return std::make_unique<platform::PullAudioOutput>(8000); });
    ASSERT_TRUE(device.Initialize());
    EXPECT_EQ(device.GetMasterVolume(), 1.0f);
    device.SetMasterVolume(0.25f);
    EXPECT_EQ(device.GetMasterVolume(), 0.25f);

    const std::uint8_t junk[64] = {'J', 'U', 'N', 'K'};
    // 60 bytes are 20 whole mono frames of 3 bytes each, so the file is well formed and is turned
    // down for its sample size alone.
    const auto wave24 = soundbank::WriteWave({1, 8000, 24}, junk, 60); // no voice for 24-bit
    const struct {
        const char* name;
        const std::uint8_t* data;
        std::uint32_t size;
        std::int32_t mode, format;
    } cases[] = {
        {"unknown format", junk, sizeof junk, 1, 0},
        {"decoder refuses", junk, sizeof junk, 1, 2},
        {"no voice for the format", wave24.data(), std::uint32_t(wave24.size()), 1, 1},
        {"unknown mode", wave24.data(), std::uint32_t(wave24.size()), 7, 1},
    };
    for (const auto& c : cases) {
        IKavraAudioSource* source = device.CreateSourceFromMemory(c.data, c.size, c.mode, c.format);
        ASSERT_NE(source, nullptr) << c.name;
        EXPECT_TRUE(source->IsNull()) << c.name;
        // The requested mode is kept even when it is one the device does not know, such as 7.
        EXPECT_EQ(source->GetMode(), c.mode) << c.name;
    }
    EXPECT_EQ(device.GetSourceCount(), 4u);
    device.StopAll();
    device.Finalize();
    EXPECT_EQ(device.GetSourceCount(), 0u);
    EXPECT_EQ(device.GetMixer(), nullptr) << "the mixer went with the output";
}

TEST(AudioDeviceTest, WholeModePlaysTheSoundDecodedAtOpen)
{
    // The factory hands ownership to the device; this borrowed pointer lets the test pull the mix
    // and is good only while the device keeps its output.
    platform::PullAudioOutput* output = nullptr;
    XAudio2::XAudio2Device device([&] {
        auto made = std::make_unique<platform::PullAudioOutput>(8000);
        output = made.get();
        return made;
    });
    ASSERT_TRUE(device.Initialize());
    const auto file = soundbank::WriteWave({1, 8000, 16}, soundbank::SynthesiseCounter(100, 1));
    IKavraAudioSource* source =
        device.CreateSourceFromMemory(file.data(), std::uint32_t(file.size()), kSourceModeWhole, 1);
    ASSERT_FALSE(source->IsNull());
    ASSERT_NE(dynamic_cast<XAudio2::XAudio2Source*>(source), nullptr);
    source->Play(true);
    // Work queued on the stream worker must be finished before the pull, or the result would
    // depend on timing.
    output->StreamWorker().WaitIdle();
    const auto mix = output->Pull(120);
    // The mix is interleaved stereo: 120 frames make 240 values, and index 2 * n is the left
    // channel of frame n. The counter's frame 99 has the value 99, and frame 110 lies past its 100
    // samples, so it is silent.
    ASSERT_EQ(mix.size(), 240u);
    EXPECT_EQ(mix[2 * 99], 99);
    EXPECT_EQ(mix[2 * 110], 0);
    EXPECT_FALSE(source->IsPlaying());
}

// Logs each volume it is given, so the fader's steps can be compared one by one.
struct RecordingSource : KaNullAudioSource {
    RecordingSource() : KaNullAudioSource(1) {}
    void SetVolume(float volume) override { volumes.push_back(volume); }
    std::vector<float> volumes;
};

TEST(AudioDeviceTest, VolumeFaderMovesLinearlyAndEndsOnTheTarget)
{
    // In the third case 0.5 s is a quarter of the 2 s: 0.2 + 0.6 * 0.25 = 0.35. The next step
    // passes the end, and the volume stops at 0.8 instead of overshooting.
    const struct {
        float from, to, duration;
        std::vector<float> steps;
        std::vector<float> expected;
    } cases[] = {
        {1.0f, 0.0f, 1.0f, {0.5f, 0.5f}, {0.5f, 0.0f}},
        {0.2f, 0.8f, 1.0f, {0.5f}, {0.5f}},
        {0.2f, 0.8f, 2.0f, {0.5f, 2.0f}, {0.35f, 0.8f}},
        {1.0f, 0.0f, 0.0f, {0.0f}, {0.0f}}, // no length: the target at once
    };
    for (const auto& c : cases) {
        RecordingSource source;
        VolumeFader fader{&source, true, c.from, c.to, c.duration, 0.0f};
        for (float dt : c.steps)
            fader.Update(dt);
        ASSERT_EQ(source.volumes.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(source.volumes[i], c.expected[i]) << c.from << "->" << c.to << " step " << i;
        // The second case stops half way at 0.5, so its fader must stay active and keep its
        // source; the others reach the target, and their faders let go of it.
        const bool ended = c.steps.size() == c.expected.size() && source.volumes.back() == c.to;
        EXPECT_EQ(fader.active, !ended);
        EXPECT_EQ(fader.source == nullptr, ended);
    }
    RecordingSource idle;
    VolumeFader inactive{&idle, false, 0.0f, 1.0f, 1.0f, 0.0f};
    inactive.Update(0.5f);
    EXPECT_TRUE(idle.volumes.empty());
}

TEST(AudioDeviceTest, AudioSystemHoldsOneDevice)
{
    // The instance is shared by the whole process, so the test clears the device at the start and
    // again at the end.
    KaAudioSystem* system = KaAudioSystem::GetInstance();
    system->SetDevice(nullptr);
    EXPECT_FALSE(system->GetDevice());
    EXPECT_EQ(system->GetMixer(), nullptr);
    auto null = std::make_shared<KaNullAudioDevice>();
    system->SetDevice(null);
    EXPECT_EQ(system->GetDevice(), null);
    EXPECT_EQ(system->GetMixer(), nullptr) << "the null device has no mixer";
    EXPECT_FALSE(system->CreateXAudio2Device()) << "a device is already set";
    EXPECT_EQ(system->GetDevice(), null);
    system->SetDevice(nullptr);
    // With SDL's dummy driver an output opens even without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // setenv was told not to overwrite, so a driver chosen in the environment stays in force and
    // may fail to open; the checks apply only if a device was made.
    if (system->CreateXAudio2Device()) {
        EXPECT_NE(system->GetMixer(), nullptr);
        EXPECT_EQ(system->GetMixer(), system->GetDevice()->GetMixer());
        EXPECT_EQ(system->GetDevice()->GetMasterVolume(), 1.0f);
        // Even a null reader must yield a source, as the result is used straight away.
        EXPECT_FALSE(system->GetDevice()->CreateSource(nullptr, 1, 0)->IsPlaying());
    }
    system->SetDevice(nullptr);
}

} // namespace
