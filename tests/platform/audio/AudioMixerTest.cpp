/*
 * Plays short sample lists through platform::AudioMixer and compares the mixed output number by
 * number. A test creates a voice, submits buffers, starts the voice and pulls frames from a
 * PullAudioOutput, which mixes on the calling thread and then reports the ended buffers to the
 * voice's callback. Output is interleaved stereo, so frame i has its left sample at index 2 * i.
 * The later tests cover destroying a voice while a notification runs, and real playback through
 * SDL.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/PullAudioOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using platform::AudioBuffer;
using platform::PcmFormat;

constexpr std::uint32_t kRate = 8000;

// Records the contexts of ended buffers and optionally runs an action inside the callback.
struct RecordingCallback : platform::AudioVoiceCallback {
    std::vector<void*> ended;
    std::function<void(void*)> action;
    // Runs on whichever thread delivers the notifications, so an action that blocks holds up that
    // thread.
    void OnBufferEnd(void* context) override
    {
        ended.push_back(context);
        if (action)
            action(context);
    }
};

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Hands over the address of the bytes, not a copy, so the tests keep each vector in a local that
// outlives its playback.
AudioBuffer BufferOf(const std::vector<std::uint8_t>& bytes, void* context = nullptr)
{
    return {bytes.data(), std::uint32_t(bytes.size()), context};
}

int Tag(int n) { return n; }

TEST(AudioMixerTest, PlaysBuffersInOrderAndNotifiesEachEndOutsideTheLock)
{
    platform::PullAudioOutput output(kRate);
    RecordingCallback callback;
    auto* voice = output.Mixer().CreateVoice({2, kRate, 16}, &callback);
    ASSERT_NE(voice, nullptr);
    auto first = Pcm16({100, -100, 200, -200});
    auto second = Pcm16({300, -300});
    int a = Tag(1), b = Tag(2);
    ASSERT_TRUE(voice->Submit(BufferOf(first, &a)));
    ASSERT_TRUE(voice->Submit(BufferOf(second, &b)));
    // A callback may use its voice: it runs without the mixer lock held.
    callback.action = [&](void*) { (void)voice->QueuedBuffers(); };

    EXPECT_EQ(output.Pull(4), std::vector<std::int16_t>(8, 0)) << "a voice plays only once started";
    voice->Start();
    // Four frames are asked for: two come from the first buffer, one from the second with no gap
    // between them, and the last is silence.
    EXPECT_EQ(output.Pull(4), (std::vector<std::int16_t>{100, -100, 200, -200, 300, -300, 0, 0}));
    EXPECT_EQ(callback.ended, (std::vector<void*>{&a, &b}));
    EXPECT_EQ(voice->QueuedBuffers(), 0u);
}

TEST(AudioMixerTest, VolumesScaleAndTheSumIsClamped)
{
    platform::PullAudioOutput output(kRate);
    auto* loud = output.Mixer().CreateVoice({1, kRate, 16}, nullptr);
    auto* quiet = output.Mixer().CreateVoice({1, kRate, 16}, nullptr);
    auto loudData = Pcm16({30000, 30000, 1000});
    auto quietData = Pcm16({30000, -30000, 1000});
    loud->Submit(BufferOf(loudData));
    quiet->Submit(BufferOf(quietData));
    quiet->SetVolume(0.5f);
    output.Mixer().SetMasterVolume(0.5f);
    loud->Start();
    quiet->Start();
    // (30000 + 15000) / 2, (30000 - 15000) / 2, (1000 + 500) / 2, mono on both sides.
    EXPECT_EQ(output.Pull(3), (std::vector<std::int16_t>{22500, 22500, 7500, 7500, 750, 750}));

    output.Mixer().SetMasterVolume(1.0f);
    auto peak = Pcm16({30000});
    // The first pull used up all three frames, but both voices are still started, so the new
    // buffers play without another Start.
    loud->Submit(BufferOf(peak));
    quiet->Submit(BufferOf(peak));
    quiet->SetVolume(1.0f);
    // 30000 + 30000 is 60000, which is held at the 16-bit maximum instead of wrapping to a
    // negative sample.
    EXPECT_EQ(output.Pull(1)[0], 32767);
}

TEST(AudioMixerTest, ResamplesEveryFormatToTheOutputRate)
{
    struct Case {
        PcmFormat format;
        std::vector<std::uint8_t> bytes;
        std::size_t frames;
        std::int16_t expected;
    };
    // In the 8-bit case 136 lies 8 above the middle, and 8 * 256 gives the expected 2048.
    const Case cases[] = {
        {{1, kRate / 2, 16}, Pcm16({1000, 1000, 1000, 1000}), 4, 1000},
        {{2, kRate / 2, 16}, Pcm16({1000, 1000, 1000, 1000, 1000, 1000}), 3, 1000},
        {{1, kRate / 2, 8}, {136, 136, 136, 136}, 4, 2048}, // 8-bit is unsigned around 128
        {{1, kRate * 2, 16}, Pcm16(std::vector<std::int16_t>(8, 1000)), 8, 1000},
    };
    for (const Case& c : cases) {
        platform::PullAudioOutput output(kRate);
        RecordingCallback callback;
        auto* voice = output.Mixer().CreateVoice(c.format, &callback);
        voice->Submit(BufferOf(c.bytes));
        voice->Start();
        // The same duration counted at the output rate: 4 frames at 4000 Hz become 8, and 8 frames
        // at 16000 Hz become 4.
        const std::size_t outFrames = c.frames * kRate / c.format.samplesPerSecond;
        auto out = output.Pull(outFrames + 4);
        // The frame at the end of the data is left out, as it may have no following source frame
        // to blend with. The loop below likewise starts one frame late, then expects silence.
        for (std::size_t i = 0; i + 1 < outFrames; ++i)
            ASSERT_NEAR(out[2 * i], c.expected, 1) << "rate " << c.format.samplesPerSecond << " frame " << i;
        for (std::size_t i = outFrames + 1; i < outFrames + 4; ++i)
            EXPECT_EQ(out[2 * i], 0) << "rate " << c.format.samplesPerSecond << " plays too long";
        EXPECT_EQ(callback.ended.size(), 1u);
    }
}

TEST(AudioMixerTest, InterpolatesBetweenFramesWhenUpsampling)
{
    platform::PullAudioOutput output(kRate);
    auto* voice = output.Mixer().CreateVoice({1, kRate / 2, 16}, nullptr);
    auto ramp = Pcm16({0, 1000, 2000});
    voice->Submit(BufferOf(ramp));
    voice->Start();
    auto out = output.Pull(6);
    // The even indices pick the left samples. At half the output rate each source frame spans two
    // output frames, so 500 lies midway between 0 and 1000; the sixth frame, past the last source
    // frame, is silent.
    EXPECT_EQ((std::vector<std::int16_t>{out[0], out[2], out[4], out[6], out[8], out[10]}),
              (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 0}));
}

TEST(AudioMixerTest, StopHoldsTheQueueAndFlushDropsItSilently)
{
    platform::PullAudioOutput output(kRate);
    RecordingCallback callback;
    auto* voice = output.Mixer().CreateVoice({1, kRate, 16}, &callback);
    auto data = Pcm16({1, 2, 3, 4});
    voice->Submit(BufferOf(data));
    voice->Start();
    // Index 2 is the left sample of the second frame, so 1 and 2 have been played.
    EXPECT_EQ(output.Pull(2)[2], 2);
    voice->Stop();
    EXPECT_EQ(output.Pull(2)[0], 0);
    voice->Start();
    // Playback goes on at 3, which shows that Stop kept the position inside the buffer as well as
    // the queue.
    EXPECT_EQ(output.Pull(1)[0], 3);
    // One frame, the 4, is still unplayed here, so the flush really cuts a buffer short.
    voice->Flush();
    EXPECT_EQ(voice->QueuedBuffers(), 0u);
    EXPECT_EQ(output.Pull(2)[0], 0);
    EXPECT_TRUE(callback.ended.empty()) << "flushed buffers end without a notification";
}

TEST(AudioMixerTest, RefusesUnplayableFormatsAndEmptyBuffers)
{
    platform::AudioMixer mixer(kRate);
    // In order: no channels, a zero rate, 24-bit samples and nine channels.
    const PcmFormat bad[] = {{0, kRate, 16}, {1, 0, 16}, {1, kRate, 24}, {9, kRate, 16}};
    for (const PcmFormat& format : bad)
        EXPECT_EQ(mixer.CreateVoice(format, nullptr), nullptr);
    auto* voice = mixer.CreateVoice({2, kRate, 16}, nullptr);
    std::uint8_t three[3] = {};
    // A 16-bit stereo frame takes 4 bytes.
    EXPECT_FALSE(voice->Submit({three, 3, nullptr})) << "less than one frame";
}

TEST(AudioMixerTest, DestroyWaitsForARunningNotificationAndDropsLaterOnes)
{
    platform::PullAudioOutput output(kRate);
    std::mutex gate;
    std::condition_variable cv;
    bool inCallback = false, release = false;
    std::atomic<bool> callbackDone{false};
    RecordingCallback callback;
    callback.action = [&](void*) {
        std::unique_lock lock(gate);
        inCallback = true;
        cv.notify_all();
        // Waiting gives up the gate, so the test thread can see inCallback and later set release
        // while the callback stays blocked here.
        cv.wait(lock, [&] { return release; });
        callbackDone = true;
    };
    auto* voice = output.Mixer().CreateVoice({1, kRate, 16}, &callback);
    auto data = Pcm16({1});
    voice->Submit(BufferOf(data));
    voice->Start();
    // Pull runs the callback itself and would block with it, so it needs a thread of its own.
    auto puller = std::async(std::launch::async, [&] { output.Pull(1); });
    {
        std::unique_lock lock(gate);
        // The destroyer must not start before the callback is running, or there would be no
        // notification to wait for.
        cv.wait(lock, [&] { return inCallback; });
    }
    auto destroyer = std::async(std::launch::async, [&] {
        output.Mixer().DestroyVoice(voice);
        // Read after DestroyVoice returns, so true means that the destruction outlasted the
        // callback.
        return callbackDone.load();
    });
    EXPECT_EQ(destroyer.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    {
        std::lock_guard lock(gate);
        release = true;
    }
    cv.notify_all();
    EXPECT_TRUE(destroyer.get()) << "the voice went while its notification still ran";
    puller.get();

    // A buffer that ended before its voice was destroyed is not reported afterwards.
    RecordingCallback late;
    auto* other = output.Mixer().CreateVoice({1, kRate, 16}, &late);
    other->Submit(BufferOf(data));
    other->Start();
    std::int16_t frame[2];
    // Calling the mixer directly splits what Pull does in one go: the buffer ends in Mix, the
    // voice is destroyed, and only then are notifications delivered.
    output.Mixer().Mix(frame, 1);
    output.Mixer().DestroyVoice(other);
    output.Mixer().DeliverNotifications();
    EXPECT_TRUE(late.ended.empty());
}

TEST(AudioMixerTest, SdlOutputPlaysOnTheDummyDriverOrIsAbsent)
{
    // The last argument 0 leaves a driver chosen in the environment in place.
    setenv("SDL_AUDIODRIVER", "dummy", 0); // a machine without a sound card still has this one
    auto output = platform::OpenSdlAudioOutput();
    if (!output)
        GTEST_SKIP() << "no SDL audio output here";
    std::promise<void> ended;
    RecordingCallback callback;
    // A promise can be set once; the single buffer submitted below ends once.
    callback.action = [&](void*) { ended.set_value(); };
    auto* voice = output->Mixer().CreateVoice({1, 22050, 16}, &callback);
    auto data = Pcm16(std::vector<std::int16_t>(256, 500));
    voice->Submit(BufferOf(data));
    voice->Start();
    // 256 frames at 22050 Hz last about 12 ms, so five seconds is ample.
    EXPECT_EQ(ended.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The callback, the promise and the data are declared after output and go before it, so the
    // voice must be destroyed while they still exist.
    output->Mixer().DestroyVoice(voice);
}

} // namespace
