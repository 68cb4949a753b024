#pragma once
// A streamed source on the software mixer: its own thread decodes 64 KB chunks into a
// ring of 16 buffers and keeps up to 14 queued on its voice; each buffer end wakes it.

#include "engine/audio_system/DecoderBase.h"
#include "engine/audio_system/IKavraAudioSource.h"
#include "engine/io/KaMemoryStreamReader.h"
#include "engine/thread/KaEvent.h"
#include "engine/thread/KaThread.h"
#include "platform/RecursiveMutex.h"
#include "platform/audio/AudioMixer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kavra::AudioSystem::XAudio2 {

class XAudio2Device;

class XAudio2Source : public IKavraAudioSource, public platform::AudioVoiceCallback, public Thread::KaThread {
public:
    static constexpr std::uint32_t kStreamBuffers = 16;
    static constexpr std::uint32_t kStreamBufferBytes = 0x10000;
    static constexpr std::size_t kMaxQueued = 14;

    XAudio2Source(std::int32_t mode, XAudio2Device* device, platform::AudioMixer* engine);
    /// Closes the source: stops it, ends its thread, destroys its voice.
    ~XAudio2Source() noexcept override;

    /// Opens the decoder and the voice and starts the (paused) thread; false when the
    /// sound cannot be played. ownedReader, when given, is the reader and is released with
    /// the source.
    bool Open(IO::StreamIO::IKavraStreamReader* reader, std::int32_t format,
              std::unique_ptr<KaMemoryStreamReader> ownedReader = nullptr);

    bool IsNull() const override { return false; }
    std::int32_t GetMode() const override { return mode_; }
    bool IsPlaying() const override { return playing_.load() != 0; }
    bool Play(bool restart) override;
    void Stop() override;
    bool SetLoopCount(std::int32_t count) override;
    std::int32_t GetLoopCount() const override { return loopCount_.load(); }
    void SetVolume(float volume) override;
    float GetVolume() const override { return volume_.load(); }
    double Tell() override;
    bool Seek(double seconds) override;

    void OnBufferEnd(void* context) override;
    /// The streaming body.
    void Run() override;

private:
    bool PrepareBuffers();
    void Refill();
    void SubmitWhole();
    /// Paused at most once, so that one Resume always wakes the thread.
    void PauseOnce();
    /// Stops when the data has ended and nothing is queued any more; checked under the lock
    /// so that a notification from before a restart cannot stop the new play.
    void StopIfEnded();
    void Close();

    // The raw section guards playback state against the streaming thread; made first,
    // deleted last.
    platform::RecursiveMutex* section_;
    std::unique_ptr<Thread::KaEvent> threadEnded_;
    XAudio2Device* device_;
    platform::AudioMixer* engine_; // not owned
    const std::int32_t mode_;
    std::atomic<std::int32_t> playing_{0};
    bool startRequested_ = false; // under section_
    std::atomic<std::int32_t> loopCount_{0};
    std::atomic<float> volume_{1.0f};
    IO::StreamIO::IKavraStreamReader* reader_ = nullptr;
    std::unique_ptr<KaMemoryStreamReader> ownedReader_;
    std::unique_ptr<DecoderBase> decoder_; // read under section_
    platform::AudioVoice* voice_ = nullptr;
    std::uint32_t bufferCount_ = 0;
    std::unique_ptr<std::uint8_t[]> block_; // not cleared: every byte played was decoded first
    std::vector<platform::AudioBuffer> buffers_;
    std::uint32_t nextIndex_ = 0;       // under section_
    std::atomic<std::int32_t> endMarker_{0}; // -1 once the data ended without looping
    std::uint32_t bytesPlayed_ = 0;     // under section_
    // Set by every buffer end before it resumes the thread: a resume that comes while the
    // thread is still busy would otherwise be lost.
    std::atomic<bool> wakeWanted_{false};
    bool threadStarted_ = false;
};

} // namespace Kavra::AudioSystem::XAudio2
