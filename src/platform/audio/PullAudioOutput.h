#pragma once
// The test back-end: nothing plays by itself; the test pulls the mix frame by frame.

#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <vector>

namespace platform {

class PullAudioOutput : public AudioOutput {
public:
    explicit PullAudioOutput(std::uint32_t outputRate) : AudioOutput(outputRate) {}

    /// Mixes the next frames (interleaved stereo) and then delivers the notifications of
    /// the buffers that ended, on the calling thread.
    std::vector<std::int16_t> Pull(std::size_t frames);
};

} // namespace platform
