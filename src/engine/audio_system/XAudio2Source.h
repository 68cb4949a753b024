#pragma once
// A streamed source on the software mixer: the output's streaming worker decodes 64 KB
// chunks into a ring of 16 buffers and keeps up to 14 queued on its voice; each buffer end
// asks for a pass. Whether the sound still plays is counted on the mixer's clock from the
// play's start, by the length of the data, never by when the worker got round to it: a
// fight that waits for a voice to end plays the same turns however loaded the machine.

#include "engine/audio_system/DecoderBase.h"
#include "engine/audio_system/IKavraAudioSource.h"
#include "engine/io/KaMemoryStreamReader.h"
#include "platform/RecursiveMutex.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioStreamWorker.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Kavra::AudioSystem::XAudio2 {

class XAudio2Device;

class XAudio2Source : public IKavraAudioSource,
                      public platform::AudioVoiceCallback,
                      public platform::AudioStreamWorker::Client {
public:
    static constexpr std::uint32_t kStreamBuffers = 16;
    static constexpr std::uint32_t kStreamBufferBytes = 0x10000;
    static constexpr std::size_t kMaxQueued = 14;

    XAudio2Source(std::int32_t mode, XAudio2Device* device, platform::AudioMixer* engine,
                  platform::AudioStreamWorker* worker);
    /// Closes the source: stops it, leaves the worker, destroys its voice.
    ~XAudio2Source() noexcept override;

    /// Opens the decoder and the voice and joins the worker; false when the sound cannot be
    /// played. ownedReader, when given, is the reader and is released with
    /// the source.
    bool Open(IO::StreamIO::IKavraStreamReader* reader, std::int32_t format,
              std::unique_ptr<KaMemoryStreamReader> ownedReader = nullptr);

    bool IsNull() const override { return false; }
    std::int32_t GetMode() const override { return mode_; }
    /// Playing until the mixer's clock has passed the play's whole data. When the clock has
    /// passed what the worker decoded so far and the end is not known yet, waits for the
    /// worker's next chunk: the answer is the same however late the worker is.
    bool IsPlaying() const override;
    bool Play(bool restart) override;
    void Stop() override;
    bool SetLoopCount(std::int32_t count) override;
    std::int32_t GetLoopCount() const override { return loopCount_.load(); }
    void SetVolume(float volume) override;
    float GetVolume() const override { return volume_.load(); }
    double Tell() override;
    bool Seek(double seconds) override;

    void OnBufferEnd(void* context) override;
    /// One pass of the streaming body, on the worker.
    void StreamPass() override;

private:
    bool PrepareBuffers();
    void Refill();
    void SubmitWhole();
    /// Counts a chunk handed to the voice, or the end of the data, for IsPlaying.
    void Decoded(std::uint32_t bytes, bool ended);
    /// Restarts the count of the play's data at the clock's present frame.
    void RestartCount(std::uint32_t bytes, bool ended);
    std::uint64_t OutputFramesOf(std::uint64_t bytes) const;
    void Close();

    // The raw section guards playback state against the streaming passes; made first,
    // deleted last.
    platform::RecursiveMutex* section_;
    platform::AudioMixer* engine_;        // not owned
    platform::AudioStreamWorker* worker_; // not owned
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
    bool streaming_ = false; // joined the worker
    // The play's count on the mixer's clock, guarded by counted_: the clock's frame the
    // play started at, the bytes handed to the voice since, and whether that is all.
    mutable std::mutex counted_;
    mutable std::condition_variable decodedMore_;
    std::uint64_t playStart_ = 0;
    std::uint64_t playBytes_ = 0;
    bool playEnded_ = false;
};

} // namespace Kavra::AudioSystem::XAudio2
