/*
 * Sums the started voices into 16-bit stereo and reports finished buffers to their callbacks.
 * lock_ guards the voice list, the master volume and the pending notifications. Mix holds it for a
 * whole block, while DeliverNotifications lets go of it around each callback, so a callback can
 * call back into the mixer. DestroyVoice relies on runningVoice_ and runningThread_ to wait for a
 * callback in progress.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer(std::uint32_t outputRate) : outputRate_(outputRate) {}

AudioMixer::~AudioMixer() = default;

AudioVoice* AudioMixer::CreateVoice(const PcmFormat& format, AudioVoiceCallback* callback)
{
    if (!format.IsPlayable())
        return nullptr;
    std::lock_guard guard(lock_);
    voices_.push_back(std::unique_ptr<AudioVoice>(
        new AudioVoice(*this, format, callback, nextVoiceId_++, outputRate_)));
    return voices_.back().get();
}

void AudioMixer::DestroyVoice(AudioVoice* voice)
{
    // Declared before the guard so that it is destroyed after it: the voice is deleted with lock_
    // already released.
    std::unique_ptr<AudioVoice> removed;
    std::unique_lock guard(lock_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
    if (it == voices_.end())
        return;
    removed = std::move(*it);
    voices_.erase(it);
    // A notification already under way finishes before the voice (and its callback) go;
    // later ones find the voice gone and are dropped. A notification may destroy its own voice.
    const std::uint64_t id = removed->id_;
    notificationDone_.wait(guard, [&] {
        return runningVoice_ != id || runningThread_ == std::this_thread::get_id();
    });
}

void AudioMixer::SetMasterVolume(float volume)
{
    std::lock_guard guard(lock_);
    masterVolume_ = volume;
}

float AudioMixer::GetMasterVolume() const
{
    std::lock_guard guard(lock_);
    return masterVolume_;
}

void AudioMixer::Mix(std::int16_t* out, std::size_t frames)
{
    std::lock_guard guard(lock_);
    // Two interleaved samples per frame, summed as floats so that loud voices clip once at the end
    // and not at each addition.
    accumulator_.assign(frames * 2, 0.0f);
    for (const auto& voice : voices_) {
        if (voice->started_)
            voice->MixInto(accumulator_.data(), frames, voice->volume_ * masterVolume_);
    }
    for (std::size_t i = 0; i < frames * 2; ++i) {
        // Full scale is 1.0: it becomes 32768 and is clamped to 32767, while -1.0 fits exactly as
        // -32768.
        const float scaled = std::clamp(accumulator_[i] * 32768.0f, -32768.0f, 32767.0f);
        out[i] = std::int16_t(std::lrint(scaled));
    }
    framesMixed_.fetch_add(frames, std::memory_order_release);
}

// The caller must hold lock_. Notifications carry an id because a new voice could reuse a
// destroyed one's address.
bool AudioMixer::IsAlive(std::uint64_t voiceId) const
{
    return std::any_of(voices_.begin(), voices_.end(),
                       [voiceId](const auto& v) { return v->id_ == voiceId; });
}

void AudioMixer::DeliverNotifications()
{
    std::lock_guard delivering(delivering_);
    std::vector<Notification> batch;
    {
        std::lock_guard guard(lock_);
        // Taking the whole batch leaves pending_ empty for notifications that arrive while
        // callbacks run; those wait for the next call.
        batch.swap(pending_);
    }
    for (const Notification& n : batch) {
        {
            std::lock_guard guard(lock_);
            if (!IsAlive(n.voiceId) || n.callback == nullptr)
                continue;
            // Set under the same lock as the IsAlive check, so DestroyVoice either removes the
            // voice before it or sees it running and waits.
            runningVoice_ = n.voiceId;
            runningThread_ = std::this_thread::get_id();
        }
        n.callback->OnBufferEnd(n.context);
        {
            std::lock_guard guard(lock_);
            runningVoice_ = 0;
            runningThread_ = {};
        }
        notificationDone_.notify_all();
    }
}

} // namespace platform
