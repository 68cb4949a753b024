#pragma once
// A streamed source on the software mixer: the output's streaming worker decodes 64 KB
// chunks into a ring of 16 buffers and keeps up to 14 queued on its voice; each buffer end
// asks for a pass. The source keeps the thread's pause state (paused between passes), but
// starts no thread of its own: a thread started and joined for every sound effect cost the
// game thread more than the sound itself.

#include "engine/audio_system/DecoderBase.h"
#include "engine/audio_system/IKavraAudioSource.h"
#include "engine/io/KaMemoryStreamReader.h"
#include "engine/thread/KaEvent.h"
#include "engine/thread/KaThread.h"
#include "platform/RecursiveMutex.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioStreamWorker.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kavra::AudioSystem::XAudio2 {

class XAudio2Device;

class XAudio2Source : public IKavraAudioSource,
                      public platform::AudioVoiceCallback,
                      public platform::AudioStreamWorker::Client,
                      public Thread::KaThread {
public:
    static constexpr std::uint32_t kStreamBuffers = 16;
    static constexpr std::uint32_t kStreamBufferBytes = 0x10000;
    static constexpr std::size_t kMaxQueued = 14;

    XAudio2Source(std::int32_t mode, XAudio2Device* device, platform::AudioMixer* engine,
                  platform::AudioStreamWorker* worker);
    /// Closes the source: stops it, leaves the worker, destroys its voice.
    ~XAudio2Source() noexcept override;

    /// Opens the decoder and the voice and joins the worker, paused until the first Play;
    /// false when the sound cannot be played. ownedReader, when given, is the reader and is released with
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
    /// One pass of the streaming body, on the worker: nothing while paused; pauses after.
    void StreamPass() override;

private:
    bool PrepareBuffers();
    void Refill();
    void SubmitWhole();
    /// Paused at most once, so that one Resume always wakes the thread.
    void PauseOnce();
    /// Resumes and asks the worker for a pass.
    void Wake();
    /// Stops when the data has ended and nothing is queued any more; checked under the lock
    /// so that a notification from before a restart cannot stop the new play.
    void StopIfEnded();
    void Close();

    // The raw section guards playback state against the streaming passes; made first,
    // deleted last.
    platform::RecursiveMutex* section_;
    XAudio2Device* device_;
    platform::AudioMixer* engine_;         // not owned
    platform::AudioStreamWorker* worker_;  // not owned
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
    // Set by every buffer end before it resumes: a resume that comes while a pass is still
    // busy would otherwise be lost to the pause that ends the pass.
    std::atomic<bool> wakeWanted_{false};
    bool streaming_ = false; // joined the worker
};

} // namespace Kavra::AudioSystem::XAudio2
