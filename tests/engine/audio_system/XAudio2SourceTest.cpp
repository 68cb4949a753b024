/*
 * Plays generated sounds through a streamed source and checks the mixed samples, with the test
 * pulling the output itself instead of an audio device. Wave files whose samples count upward show
 * the exact playback position, and Vorbis files of loud and silent stretches show which part is
 * heard. The usual order is to make a source, play it, wait for the streaming worker, then pull
 * frames and wait again after each step. That waiting makes the results independent of thread
 * timing, except in the last test, which runs a second thread on purpose.
 */
#include "engine/audio_system/XAudio2Device.h"
#include "engine/audio_system/XAudio2Source.h"
#include "platform/audio/PullAudioOutput.h"
#include "soundbank/SoundSynth.h"
#include "soundbank/VorbisEncoder.h"
#include "soundbank/WaveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Kavra::AudioSystem;
using XAudio2::XAudio2Device;
using XAudio2::XAudio2Source;
using XAudio2SourceTestBytes = std::vector<std::uint8_t>;

// The sounds and the output share this rate, so one mixed frame is one source frame and the
// counter values can be compared exactly.
constexpr std::uint32_t kRate = 8000;

// A WAVE whose every frame holds its own index: the mix shows where playback stands.
XAudio2SourceTestBytes CounterWave(std::uint32_t frames)
{
    // Sixteen-bit samples count up to 32767, so a longer wave could not give each frame its own
    // number.
    return soundbank::WriteWave({1, kRate, 16}, soundbank::SynthesiseCounter(frames, 1));
}

struct Segment {
    double seconds;
    bool loud;
};

// Vorbis made of loud (a tone) and silent stretches, so that a window of the mix tells
// which stretch is playing.
XAudio2SourceTestBytes SegmentedVorbis(const std::vector<Segment>& segments, std::vector<std::string> comments)
{
    std::vector<std::int16_t> samples;
    for (const Segment& s : segments) {
        soundbank::ToneSpec tone;
        tone.rate = kRate;
        tone.seconds = s.seconds;
        tone.frequency = 400.0;
        // Silence is a tone of amplitude 0, which keeps the length of the stretch right.
        tone.amplitude = s.loud ? 0.5 : 0.0;
        auto part = soundbank::SynthesiseTone(tone);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    return soundbank::EncodeVorbis({1, kRate, 0.3f, std::move(comments)}, samples);
}

class XAudio2SourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device calls this factory for its output and takes ownership of the result. The raw
        // pointer is kept so that tests can pull from it, and it is valid only as long as the
        // device keeps the output.
        device_ = std::make_unique<XAudio2Device>([this] {
            auto output = std::make_unique<platform::PullAudioOutput>(kRate);
            output_ = output.get();
            return output;
        });
        ASSERT_TRUE(device_->Initialize());
    }

    XAudio2Source* Make(const XAudio2SourceTestBytes& file, std::int32_t format)
    {
        auto* source = device_->CreateSourceFromMemory(file.data(), std::uint32_t(file.size()),
                                                       kSourceModeStreamed, format);
        // The cast gives null for any other kind of source. That is recorded as a failure and null
        // is still returned, so a caller that goes on has to check it.
        auto* streamed = dynamic_cast<XAudio2Source*>(source);
        EXPECT_NE(streamed, nullptr) << "a null source was made";
        return streamed;
    }

    // Waits until the streaming worker has run every pass asked for.
    void Settle(XAudio2Source*) { output_->StreamWorker().WaitIdle(); }

    // Pulls frames in steps the queue always covers, letting the worker refill between.
    std::vector<std::int16_t> PullLeft(XAudio2Source* source, std::size_t frames, std::size_t step = 4000)
    {
        // The mix is interleaved stereo, so the left channel is every second value. Waiting after
        // each step lets the worker refill the queue before the next pull; a step longer than the
        // queued audio would bring silence into the result.
        std::vector<std::int16_t> left;
        while (left.size() < frames) {
            const std::size_t n = std::min(step, frames - left.size());
            auto stereo = output_->Pull(n);
            for (std::size_t i = 0; i < n; ++i)
                left.push_back(stereo[2 * i]);
            Settle(source);
        }
        return left;
    }

    static std::vector<std::int16_t> Counter(int from, int count)
    {
        std::vector<std::int16_t> values;
        for (int i = 0; i < count; ++i)
            values.push_back(std::int16_t(from + i));
        return values;
    }

    std::unique_ptr<XAudio2Device> device_;
    platform::PullAudioOutput* output_ = nullptr;
};

double MeanLevel(const std::vector<std::int16_t>& samples, double from, double to)
{
    // The samples must reach beyond the end of the window, and the window must not be empty
    // because its length is the divisor. A window of 0.3 s averages about 2400 samples.
    double sum = 0;
    const auto first = std::size_t(from * kRate), last = std::size_t(to * kRate);
    for (std::size_t i = first; i < last; ++i)
        sum += std::abs(double(samples[i]));
    return sum / double(last - first);
}

TEST_F(XAudio2SourceTest, LoopsFollowTheLoopPointsAndTheLoopCount)
{
    // Each window opens 0.1 s after the expected jump. The long sound lasts 14 s: at 14.1 s it
    // plays 12.6 s (loud) when looping to 12.5, but 0.1 s (silent) when looping to 0. The short
    // one is at 0.1 s (loud) if it jumped back at 1.0, and at 1.1 s (silent) if it did not.
    const std::vector<Segment> longTail = {{12.5, false}, {1.5, true}};
    const std::vector<Segment> loudHead = {{1.0, true}, {1.0, false}};
    const struct {
        const char* name;
        std::vector<Segment> segments;
        std::vector<std::string> comments;
        std::int32_t loopCount;
        double windowStart; // a window of 0.3 s
        bool loud;
        bool playingAfter;
    } cases[] = {
        {"endless loop continues at its loop start", longTail, {"LOOP_START=12.5"}, -1, 14.1, true, true},
        {"endless loop without points restarts at 0", longTail, {}, -1, 14.1, false, true},
        {"loop end jumps back with loop count 0", loudHead, {"LOOP_START=0", "LOOP_END=1.0"}, 0, 1.1, true, true},
        {"without a loop end the sound plays out", loudHead, {}, 0, 1.1, false, false},
    };
    for (const auto& c : cases) {
        const XAudio2SourceTestBytes file = SegmentedVorbis(c.segments, c.comments);
        XAudio2Source* source = Make(file, 2);
        ASSERT_NE(source, nullptr);
        source->SetLoopCount(c.loopCount);
        source->Play(true);
        Settle(source);
        // Pulling one second past the window start covers the window, and in the last case it also
        // passes the end of the 2 s sound, so IsPlaying can turn false.
        const auto left = PullLeft(source, std::size_t((c.windowStart + 1.0) * kRate));
        const double level = MeanLevel(left, c.windowStart, c.windowStart + 0.3);
        if (c.loud)
            EXPECT_GT(level, 3000) << c.name;
        else
            EXPECT_LT(level, 300) << c.name;
        EXPECT_EQ(source->IsPlaying(), c.playingAfter) << c.name;
        // An endless loop left alive would be mixed into the next case.
        device_->DestroySource(source);
    }
}

TEST_F(XAudio2SourceTest, AShortSoundPlaysWholeAndThenStops)
{
    const XAudio2SourceTestBytes file = CounterWave(2000);
    XAudio2Source* source = Make(file, 1);
    source->Play(false);
    Settle(source);
    EXPECT_TRUE(source->IsPlaying());
    // One step of 2500 frames runs past the end of the 2000, so the rest of the mix is silence and
    // the end of the sound is noticed within the same pull.
    const auto left = PullLeft(source, 2500, 2500);
    EXPECT_EQ(std::vector<std::int16_t>(left.begin(), left.begin() + 2000), Counter(0, 2000));
    EXPECT_EQ(left[2100], 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(XAudio2SourceTest, PlayRestartsOnlyWhenAskedOrStopped)
{
    const XAudio2SourceTestBytes file = CounterWave(20000);
    XAudio2Source* source = Make(file, 1);
    source->Play(true);
    Settle(source);
    EXPECT_EQ(PullLeft(source, 1000), Counter(0, 1000));

    // The sound has 20000 frames, so it cannot end during this test and a change of position comes
    // from the calls alone.
    source->Play(false);
    Settle(source);
    EXPECT_EQ(PullLeft(source, 10), Counter(1000, 10)) << "Play(false) while playing goes on";

    // Audio queued from the old position has to be dropped, or frame 1010 would be heard instead
    // of frame 0.
    source->Play(true);
    Settle(source);
    EXPECT_EQ(PullLeft(source, 10), Counter(0, 10)) << "Play(true) rewinds";

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(PullLeft(source, 10), std::vector<std::int16_t>(10, 0));
    source->Play(false);
    Settle(source);
    EXPECT_EQ(PullLeft(source, 10), Counter(0, 10)) << "Stop then Play(false) starts again at 0";
}

TEST_F(XAudio2SourceTest, ARestartedShortSoundIsNotStoppedByTheEndOfItsOldBuffers)
{
    const XAudio2SourceTestBytes file = CounterWave(2000); // one buffer: the data ends with the first refill
    XAudio2Source* source = Make(file, 1);
    source->Play(true);
    Settle(source);
    std::vector<std::int16_t> mix(2 * 2000);
    // Mixing and notifying are called separately here, because the restart has to fall between
    // them. If the late end were taken for the end of the new run, the source would stop before
    // playing its 2000 frames again.
    output_->Mixer().Mix(mix.data(), 2000); // the buffer ends; its notification waits
    source->Play(true);
    output_->Mixer().DeliverNotifications(); // the old buffer's end arrives after the restart
    Settle(source);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(PullLeft(source, 2000, 2000), Counter(0, 2000));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(XAudio2SourceTest, VolumeScalesTheVoice)
{
    const XAudio2SourceTestBytes file = CounterWave(2000);
    XAudio2Source* source = Make(file, 1);
    source->SetVolume(0.5f);
    EXPECT_EQ(source->GetVolume(), 0.5f);
    source->Play(true);
    Settle(source);
    // The last of 101 frames holds the value 100, and half of it is 50.
    EXPECT_EQ(PullLeft(source, 101).back(), 50);
}

TEST_F(XAudio2SourceTest, ClosingWhileNotificationsRunNeverDeadlocks)
{
    const XAudio2SourceTestBytes file = CounterWave(64);
    std::atomic<bool> done{false};
    // Sixteen frames a pull end the 64-frame sound after four pulls, so end notifications can run
    // while the main thread destroys the source. No fatal assertion may return before the join,
    // since destroying a joinable std::thread terminates the program.
    std::thread puller([&] {
        while (!done)
            output_->Pull(16);
    });
    for (int cycle = 0; cycle < 1000; ++cycle) {
        auto* source = device_->CreateSourceFromMemory(file.data(), std::uint32_t(file.size()),
                                                       kSourceModeStreamed, 1);
        source->Play(true);
        // Yielding in every second cycle varies the timing: some sources are destroyed right after
        // Play, others after the puller has had a chance to run.
        if (cycle % 2 == 0)
            std::this_thread::yield();
        device_->DestroySource(source);
    }
    // Must come before the join, as the puller leaves its loop only when it sees this flag.
    done = true;
    puller.join();
    EXPECT_EQ(device_->GetSourceCount(), 0u);
}

} // namespace
