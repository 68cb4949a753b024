/*
 * Mixes one block into a fresh vector, then delivers; buffers that a callback submits are heard
 * from the next pull on.
 */
#include "platform/audio/PullAudioOutput.h"

namespace platform {

std::vector<std::int16_t> PullAudioOutput::Pull(std::size_t frames)
{
    std::vector<std::int16_t> out(frames * 2);
    Mixer().Mix(out.data(), frames);
    Mixer().DeliverNotifications();
    return out;
}

} // namespace platform
