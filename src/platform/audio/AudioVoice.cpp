/*
 * Turns a voice's queued PCM buffers into stereo floats at the output rate, resampling by linear
 * interpolation. MixInto drives the work: MixFast covers the stretch inside the front buffer, and
 * the general path uses ReadFrame for the first frame, a buffer's last frame and formats of more
 * than two channels. Ended buffers go to the mixer's pending_ list. The public methods here take
 * the mixer's lock themselves; the mixing ones take none and rely on their caller holding it.
 */
#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioMixer.h"

namespace platform {

namespace {

constexpr float kSigned16Scale = 1.0f / 32768.0f;
constexpr float kUnsigned8Scale = 1.0f / 128.0f;

// Both widths scale to -1.0 up to just under 1.0: the 8-bit byte 0 gives -1.0 and 255 gives about
// 0.992, while the 16-bit bytes 0x00 0x80 give -1.0.
inline float SampleAt(const std::uint8_t* p, int bits)
{
    if (bits == 8)
        return (float(p[0]) - 128.0f) * kUnsigned8Scale;
    return float(std::int16_t(std::uint16_t(p[0] | (p[1] << 8)))) * kSigned16Scale;
}

} // namespace

AudioVoice::AudioVoice(AudioMixer& mixer, const PcmFormat& format, AudioVoiceCallback* callback,
                       std::uint64_t id, std::uint32_t outputRate)
    : mixer_(mixer), format_(format), callback_(callback), id_(id),
      step_(double(format.samplesPerSecond) / double(outputRate)), blockAlign_(format.BlockAlign())
{
}

bool AudioVoice::Submit(const AudioBuffer& buffer)
{
    if (buffer.data == nullptr || buffer.bytes < blockAlign_)
        return false;
    std::lock_guard guard(mixer_.lock_);
    queue_.push_back(buffer);
    return true;
}

void AudioVoice::Start()
{
    std::lock_guard guard(mixer_.lock_);
    started_ = true;
}

void AudioVoice::Stop()
{
    std::lock_guard guard(mixer_.lock_);
    started_ = false;
}

void AudioVoice::Flush()
{
    std::lock_guard guard(mixer_.lock_);
    queue_.clear();
    position_ = 0;
    // Old samples may stay in previous_ and current_, since the next frame read overwrites both
    // before they are mixed.
    primed_ = false;
}

std::size_t AudioVoice::QueuedBuffers() const
{
    std::lock_guard guard(mixer_.lock_);
    return queue_.size();
}

bool AudioVoice::IsStarted() const
{
    std::lock_guard guard(mixer_.lock_);
    return started_;
}

void AudioVoice::SetVolume(float volume)
{
    std::lock_guard guard(mixer_.lock_);
    volume_ = volume;
}

float AudioVoice::GetVolume() const
{
    std::lock_guard guard(mixer_.lock_);
    return volume_;
}

// Needs a non-empty queue. The end is only recorded here, because the lock is held during the mix
// and a callback may call the voice back.
void AudioVoice::EndFrontBuffer()
{
    mixer_.pending_.push_back({id_, callback_, queue_.front().context});
    queue_.pop_front();
    position_ = 0;
}

bool AudioVoice::ReadFrame(float frame[2])
{
    while (!queue_.empty()) {
        const AudioBuffer& buffer = queue_.front();
        if (position_ + blockAlign_ > buffer.bytes) {
            EndFrontBuffer(); // a tail shorter than one frame is not played
            continue;
        }
        const std::uint8_t* p = buffer.data + position_;
        frame[0] = SampleAt(p, format_.bitsPerSample);
        // Channels past the second are not heard; blockAlign_ still steps over them.
        frame[1] = format_.channels == 1 ? frame[0]
                                         : SampleAt(p + format_.bitsPerSample / 8, format_.bitsPerSample);
        position_ += blockAlign_;
        // The buffer ends as soon as its last frame is read, so the queue count drops at once.
        if (position_ + blockAlign_ > buffer.bytes)
            EndFrontBuffer();
        return true;
    }
    return false;
}

// May leave phase_ above 1.0; the callers read frames until it is back in range before they add
// again.
inline void AudioVoice::AddInterpolated(float* frame, float gain)
{
    const float t = float(phase_);
    frame[0] += (previous_[0] + (current_[0] - previous_[0]) * t) * gain;
    frame[1] += (previous_[1] + (current_[1] - previous_[1]) * t) * gain;
    phase_ += step_;
}

template <int Channels, int Bits>
std::size_t AudioVoice::MixRun(float* accumulator, std::size_t frames, float gain)
{
    // Stays clear of the front buffer's last frame: reading that one ends the buffer, which
    // the general path does.
    const AudioBuffer& buffer = queue_.front();
    const std::uint8_t* data = buffer.data;
    std::uint32_t position = position_;
    constexpr std::uint32_t kStride = Channels * (Bits / 8);
    std::size_t i = 0;
    for (; i < frames; ++i) {
        while (phase_ > 1.0) {
            // For 16-bit stereo (stride 4) and 4096 bytes, the frame at 4088 is still read here,
            // while the one at 4092 is left to ReadFrame. phase_ stays above 1.0 on return, so the
            // general path reads that frame at once.
            if (position + 2 * kStride > buffer.bytes) {
                position_ = position;
                return i;
            }
            previous_[0] = current_[0];
            previous_[1] = current_[1];
            phase_ -= 1.0;
            current_[0] = SampleAt(data + position, Bits);
            current_[1] = Channels == 1 ? current_[0] : SampleAt(data + position + Bits / 8, Bits);
            position += kStride;
        }
        AddInterpolated(accumulator + 2 * i, gain);
    }
    position_ = position;
    return i;
}

// A return of 0 sends MixInto to its general path, which primes the voice or finds the queue
// empty.
std::size_t AudioVoice::MixFast(float* accumulator, std::size_t frames, float gain)
{
    if (!primed_ || queue_.empty())
        return 0;
    const bool wide = format_.bitsPerSample == 16;
    switch (format_.channels) {
    case 1: return wide ? MixRun<1, 16>(accumulator, frames, gain) : MixRun<1, 8>(accumulator, frames, gain);
    case 2: return wide ? MixRun<2, 16>(accumulator, frames, gain) : MixRun<2, 8>(accumulator, frames, gain);
    default: return 0; // more channels: the general path
    }
}

void AudioVoice::MixInto(float* accumulator, std::size_t frames, float gain)
{
    for (std::size_t i = 0; i < frames; ++i) {
        // Tried again for each remaining output frame, so once the general path has crossed into a
        // new buffer, the fast run resumes inside it.
        const std::size_t done = MixFast(accumulator + 2 * i, frames - i, gain);
        i += done;
        if (i == frames)
            return;
        // Read frames until the output position lies between the previous and the current
        // one; a frame is read only when it is due, so a buffer ends as it is played.
        while (!primed_ || phase_ > 1.0) {
            if (primed_) {
                previous_[0] = current_[0];
                previous_[1] = current_[1];
                phase_ -= 1.0;
            }
            if (!ReadFrame(current_)) {
                // The rest of the block gets nothing from this voice.
                primed_ = false; // starved: start afresh with the next buffer
                return;
            }
            if (!primed_) {
                previous_[0] = current_[0];
                previous_[1] = current_[1];
                // Standing at 1.0 plays the first frame itself. At 24000 Hz into 48000 Hz (step_
                // 0.5) the next output stands at 1.5, which reads a frame and becomes 0.5, halfway
                // between the two.
                phase_ = 1.0;
                primed_ = true;
            }
        }
        AddInterpolated(accumulator + 2 * i, gain);
    }
}

} // namespace platform
