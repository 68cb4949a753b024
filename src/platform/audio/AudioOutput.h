#pragma once
// What drives a mixer: a sound card, or a test that pulls the samples itself.

#include "platform/audio/AudioMixer.h"

#include <memory>

namespace platform {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    AudioMixer& Mixer() { return *mixer_; }

protected:
    explicit AudioOutput(std::uint32_t outputRate) : mixer_(std::make_unique<AudioMixer>(outputRate)) {}

private:
    std::unique_ptr<AudioMixer> mixer_;
};

/// Opens the default sound output through SDL; null when no output can be opened.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput();

} // namespace platform
