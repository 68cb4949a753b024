#pragma once
// The layout of the PCM samples a voice is fed with.

#include <cstdint>

namespace platform {

struct PcmFormat {
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint16_t bitsPerSample = 0; // 8 (unsigned) or 16 (signed, little-endian)

    /// Bytes of one frame (one sample for every channel).
    std::uint32_t BlockAlign() const { return std::uint32_t(channels) * (bitsPerSample / 8u); }
    /// True for the layouts the mixer reads: 8- or 16-bit, 1 to 8 channels, a rate.
    bool IsPlayable() const
    {
        return (bitsPerSample == 8 || bitsPerSample == 16) && channels >= 1 && channels <= 8 &&
               samplesPerSecond > 0;
    }
};

/// One block of PCM handed to a voice. The bytes stay the caller's until the buffer has
/// ended (its notification) or was flushed.
struct AudioBuffer {
    const std::uint8_t* data = nullptr;
    std::uint32_t bytes = 0;
    void* context = nullptr; // handed back with the buffer-end notification
};

/// Told when a voice has played a buffer to its end. Called outside the mixer's lock, so
/// it may call the voice back; flushed buffers end silently.
class AudioVoiceCallback {
public:
    virtual void OnBufferEnd(void* context) = 0;

protected:
    ~AudioVoiceCallback() = default;
};

} // namespace platform
