#pragma once
// One sound stream inside the software mixer: a PCM format, a queue of buffers, a volume.

#include "platform/audio/PcmFormat.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

class AudioMixer;

/// Made and destroyed only by AudioMixer. Every operation takes the mixer's lock.
class AudioVoice {
public:
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// Appends a buffer to the queue; false when it holds no whole frame.
    bool Submit(const AudioBuffer& buffer);
    /// Plays the queue (and buffers submitted later) from where it stands.
    void Start();
    /// Holds the queue where it stands; the buffers stay queued.
    void Stop();
    /// Drops every queued buffer without a notification.
    void Flush();
    /// Buffers not yet played to their end; a buffer no longer counts once it has ended.
    std::size_t QueuedBuffers() const;
    bool IsStarted() const;
    /// Linear amplitude factor; 1.0 leaves the samples as they are.
    void SetVolume(float volume);
    float GetVolume() const;
    const PcmFormat& Format() const { return format_; }

private:
    friend class AudioMixer;
    AudioVoice(AudioMixer& mixer, const PcmFormat& format, AudioVoiceCallback* callback,
               std::uint64_t id, std::uint32_t outputRate);

    /// Reads the next frame as a stereo pair; false when the queue is empty.
    bool ReadFrame(float frame[2]);
    void EndFrontBuffer();
    /// Adds this voice's next frames, scaled by gain, into an interleaved stereo block.
    void MixInto(float* accumulator, std::size_t frames, float gain);
    /// Adds the frame at the output position and advances the position by one output frame.
    void AddInterpolated(float* frame, float gain);
    /// The same inside the front buffer only, for the common layouts; the frames mixed.
    std::size_t MixFast(float* accumulator, std::size_t frames, float gain);
    template <int Channels, int Bits>
    std::size_t MixRun(float* accumulator, std::size_t frames, float gain);

    AudioMixer& mixer_;
    const PcmFormat format_;
    AudioVoiceCallback* const callback_;
    const std::uint64_t id_;
    const double step_; // source frames per output frame
    const std::uint32_t blockAlign_;

    // Guarded by the mixer's lock.
    std::deque<AudioBuffer> queue_;
    std::uint32_t position_ = 0; // byte position inside the front buffer
    bool started_ = false;
    float volume_ = 1.0f;
    // Linear interpolation from the previous to the current frame; phase_ in (0, 1] is
    // how far the output stands between them. Not primed: no frame read yet.
    bool primed_ = false;
    float previous_[2] = {0, 0};
    float current_[2] = {0, 0};
    double phase_ = 1.0;
};

} // namespace platform
