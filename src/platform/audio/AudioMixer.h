#pragma once
// The software mixer that stands for the audio engine: voices, a master volume, and
// buffer-end notifications handed out after the mix, outside the lock.

#include "platform/audio/AudioVoice.h"
#include "platform/audio/PcmFormat.h"

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class AudioMixer {
public:
    /// Mixes to interleaved 16-bit stereo at the given rate.
    explicit AudioMixer(std::uint32_t outputRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    std::uint32_t OutputRate() const { return outputRate_; }

    /// A new stopped voice; null when the format is not playable.
    AudioVoice* CreateVoice(const PcmFormat& format, AudioVoiceCallback* callback);
    /// Removes the voice; returns only once no notification of it can still run, so the
    /// callback may be deleted afterwards. Must not be called holding a lock that a
    /// callback takes (except from inside a notification itself).
    void DestroyVoice(AudioVoice* voice);

    void SetMasterVolume(float volume);
    float GetMasterVolume() const;

    /// Mixes the next frames of every started voice into out (frames x 2 samples) and
    /// collects the notifications of the buffers that ended.
    void Mix(std::int16_t* out, std::size_t frames);
    /// The output frames mixed so far: the clock a sound's end is counted on, moved only by
    /// Mix (in lock step, by the game's own frames).
    std::uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    /// Calls the collected buffer-end notifications, in the order the buffers ended.
    void DeliverNotifications();

private:
    friend class AudioVoice;
    struct Notification {
        std::uint64_t voiceId;
        AudioVoiceCallback* callback;
        void* context;
    };

    bool IsAlive(std::uint64_t voiceId) const;

    const std::uint32_t outputRate_;
    mutable std::mutex lock_;
    // Guarded by lock_.
    std::vector<std::unique_ptr<AudioVoice>> voices_;
    std::vector<Notification> pending_;
    std::vector<float> accumulator_;
    float masterVolume_ = 1.0f;
    std::uint64_t nextVoiceId_ = 1;
    std::atomic<std::uint64_t> framesMixed_{0};
    // The voice whose notification runs now (0: none) and the thread running it; guarded by
    // lock_. DestroyVoice waits on notificationDone_ until its voice is not the one.
    std::uint64_t runningVoice_ = 0;
    std::thread::id runningThread_;
    std::condition_variable notificationDone_;
    std::mutex delivering_; // one delivery at a time
};

} // namespace platform
