#pragma once
// One playing sound, read from a stream through a decoder.

#include <cstdint>

namespace Kavra::AudioSystem {

/// Source modes: the game streams always.
constexpr std::int32_t kSourceModeWhole = 0;
constexpr std::int32_t kSourceModeStreamed = 1;

class IKavraAudioSource {
public:
    virtual ~IKavraAudioSource() = default;

    /// True only for the silent stand-in source.
    virtual bool IsNull() const = 0;
    virtual std::int32_t GetMode() const = 0;
    virtual bool IsPlaying() const = 0;
    /// Starts playing; restart also rewinds a playing sound. Always true.
    virtual bool Play(bool restart) = 0;
    virtual void Stop() = 0;
    /// Negative: endless; otherwise the sound ends at the end of its data. Always true.
    virtual bool SetLoopCount(std::int32_t count) = 0;
    virtual std::int32_t GetLoopCount() const = 0;
    /// Linear amplitude; 1.0 leaves the sound as it is.
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    /// The decoder's position in seconds.
    virtual double Tell() = 0;
    /// Moves by the seconds given from the present position.
    virtual bool Seek(double seconds) = 0;
};

} // namespace Kavra::AudioSystem
