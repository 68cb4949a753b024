// Mixes 16 streamed voices for 60 s of audio through the software mixer as fast as it can
// and reports how many times faster than real time that runs, in process CPU time (the
// streaming worker included).

#include "engine/audio_system/XAudio2Device.h"
#include "engine/audio_system/XAudio2Source.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaThreadManager.h"
#include "platform/audio/PullAudioOutput.h"
#include "soundbank/SoundSynth.h"
#include "soundbank/WaveWriter.h"
#include "support/BenchReport.h"

#include <ctime>
#include <vector>

namespace {

using namespace Kavra::AudioSystem;

constexpr std::uint32_t kOutputRate = 48000;
constexpr int kVoices = 16;
constexpr double kAudioSeconds = 60.0;
constexpr std::size_t kPullFrames = 4800; // 0.1 s: well inside what every queue holds

struct VoiceSpec {
    std::uint32_t rate;
    std::uint16_t channels;
};

// Rates other than the output's make the mixer resample.
const VoiceSpec kSpecs[] = {{44100, 2}, {22050, 1}, {48000, 2}, {32000, 1}};

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double MixRealTimeRatio()
{
    std::vector<std::vector<std::uint8_t>> files;
    for (int i = 0; i < kVoices; ++i) {
        const VoiceSpec& spec = kSpecs[i % std::size(kSpecs)];
        soundbank::ToneSpec tone;
        tone.frequency = 220.0 + 55.0 * i;
        tone.seconds = 7.0; // loops several times within the minute
        tone.rate = spec.rate;
        tone.channels = spec.channels;
        tone.amplitude = 0.05;
        files.push_back(soundbank::WriteWave({spec.channels, spec.rate, 16}, soundbank::SynthesiseTone(tone)));
    }

    platform::PullAudioOutput* output = nullptr;
    XAudio2::XAudio2Device device([&] {
        auto made = std::make_unique<platform::PullAudioOutput>(kOutputRate);
        output = made.get();
        return made;
    });
    if (!device.Initialize())
        return 0.0;
    std::vector<XAudio2::XAudio2Source*> sources;
    for (const auto& file : files) {
        auto* source = dynamic_cast<XAudio2::XAudio2Source*>(
            device.CreateSourceFromMemory(file.data(), std::uint32_t(file.size()), kSourceModeStreamed, 1));
        if (source == nullptr)
            return 0.0;
        source->SetLoopCount(-1);
        source->Play(true);
        sources.push_back(source);
    }
    output->StreamWorker().WaitIdle();

    const double start = CpuSeconds();
    const auto chunks = std::size_t(kAudioSeconds * kOutputRate / kPullFrames);
    for (std::size_t i = 0; i < chunks; ++i) {
        output->Pull(kPullFrames);
        output->StreamWorker().WaitIdle(); // no voice may run dry: every chunk is a full mix
    }
    const double cpu = CpuSeconds() - start;
    device.Finalize();
    return kAudioSeconds / cpu;
}

} // namespace

int main()
{
    bench::Report("audio_mix_16_voices_realtime", MixRealTimeRatio(), "x");
    Kavra::Thread::endMainThread();
    Kavra::System::singleton<Kavra::Thread::KaThreadManager>::DestroyInstance();
    return 0;
}
