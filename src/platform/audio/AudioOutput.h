#pragma once
// What drives a mixer: a sound card, or a test that pulls the samples itself; with the
// mixer comes the one thread that refills its streamed sounds.

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioStreamWorker.h"

#include <memory>

namespace platform {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    AudioMixer& Mixer() { return *mixer_; }
    AudioStreamWorker& StreamWorker() { return *worker_; }

protected:
    explicit AudioOutput(std::uint32_t outputRate)
        : mixer_(std::make_unique<AudioMixer>(outputRate)), worker_(std::make_unique<AudioStreamWorker>())
    {
    }

private:
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioStreamWorker> worker_;
};

/// Opens the default sound output through SDL; null when no output can be opened.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput();

} // namespace platform
