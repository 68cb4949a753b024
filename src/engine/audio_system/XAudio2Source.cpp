#include "engine/audio_system/XAudio2Source.h"

#include "engine/audio_system/ScopedCriticalSection.h"
#include "engine/audio_system/SoundDecoderFactory.h"

#include <algorithm>
#include <thread>

namespace Kavra::AudioSystem::XAudio2 {

namespace {

constexpr std::uint32_t kSubmitAlign = 4; // chunks are handed over in whole 4-byte steps
constexpr int kSeekDrainTries = 10;
// Refill rounds in a row that gave the voice nothing (empty data, a loop end at or
// before its loop start): the data is treated as ended instead of spinning.
constexpr int kMaxIdleRounds = 2;

} // namespace

XAudio2Source::XAudio2Source(std::int32_t mode, XAudio2Device*, platform::AudioMixer* engine,
                             platform::AudioStreamWorker* worker)
    : section_(new platform::RecursiveMutex), engine_(engine), worker_(worker), mode_(mode)
{
}

XAudio2Source::~XAudio2Source() noexcept
{
    Close();
    delete section_;
}

bool XAudio2Source::Open(IO::StreamIO::IKavraStreamReader* reader, std::int32_t format,
                         std::unique_ptr<KaMemoryStreamReader> ownedReader)
{
    ownedReader_ = std::move(ownedReader);
    reader_ = reader;
    if (engine_ == nullptr || worker_ == nullptr || (mode_ != kSourceModeStreamed && mode_ != kSourceModeWhole))
        return false;
    decoder_ = CreateDecoder(reader, format);
    if (!decoder_)
        return false;
    const WaveFormat& wave = decoder_->GetWaveFormat();
    voice_ = engine_->CreateVoice({wave.channels, wave.samplesPerSecond, wave.bitsPerSample}, this);
    if (voice_ == nullptr || !PrepareBuffers() || streaming_)
        return false;
    worker_->Add(this);
    streaming_ = true;
    return true;
}

bool XAudio2Source::PrepareBuffers()
{
    if (mode_ == kSourceModeStreamed) {
        bufferCount_ = kStreamBuffers;
        block_.reset(new std::uint8_t[std::size_t(kStreamBuffers) * kStreamBufferBytes]);
        buffers_.resize(kStreamBuffers);
        for (std::uint32_t i = 0; i < kStreamBuffers; ++i)
            buffers_[i] = {block_.get() + std::size_t(i) * kStreamBufferBytes, kStreamBufferBytes, this};
        return true;
    }
    // Whole mode: the sound decoded at once into one buffer (only WAVE knows its size).
    const std::uint32_t total = decoder_->GetTotalBytes();
    if (total == 0)
        return false;
    block_.reset(new std::uint8_t[total]);
    std::uint32_t filled = 0;
    while (filled < total) {
        std::uint32_t got = 0;
        if (!decoder_->Read(block_.get() + filled, total - filled, &got) || got == 0)
            break;
        filled += got;
    }
    filled -= filled % kSubmitAlign;
    if (filled == 0)
        return false;
    bufferCount_ = 1;
    buffers_.assign(1, {block_.get(), filled, this});
    return true;
}

std::uint64_t XAudio2Source::OutputFramesOf(std::uint64_t bytes) const
{
    const WaveFormat& wave = decoder_->GetWaveFormat();
    const std::uint64_t frames = bytes / std::max<std::uint32_t>(1, wave.channels * wave.bitsPerSample / 8u);
    const std::uint64_t rate = std::max<std::uint32_t>(1, wave.samplesPerSecond);
    return (frames * engine_->OutputRate() + rate - 1) / rate;
}

void XAudio2Source::RestartCount(std::uint32_t bytes, bool ended)
{
    std::lock_guard guard(counted_);
    playStart_ = engine_->FramesMixed();
    playBytes_ = bytes;
    playEnded_ = ended;
}

void XAudio2Source::Decoded(std::uint32_t bytes, bool ended)
{
    {
        std::lock_guard guard(counted_);
        playBytes_ += bytes;
        playEnded_ = playEnded_ || ended;
    }
    decodedMore_.notify_all();
}

bool XAudio2Source::IsPlaying() const
{
    if (playing_.load() == 0)
        return false;
    std::unique_lock guard(counted_);
    for (;;) {
        const std::uint64_t elapsed = engine_->FramesMixed() - playStart_;
        if (elapsed == 0 || elapsed < OutputFramesOf(playBytes_))
            return true; // nothing mixed since the start yet, or the clock is inside the data
        if (playEnded_)
            return false;
        // A voice a whole queue behind the clock (its worker stalled for seconds) gets no
        // chunk before it plays some: it counts as playing rather than waiting for ever.
        if (voice_->QueuedBuffers() >= kMaxQueued)
            return true;
        decodedMore_.wait(guard); // every buffer end since the last pass asked for one more
    }
}

bool XAudio2Source::Play(bool restart)
{
    const bool over = !IsPlaying(); // may wait for the worker: asked before the section is taken
    section_->Lock();
    ScopedCriticalSection leave(&section_);
    if (restart || over) {
        voice_->Stop();
        voice_->Flush();
        playing_ = 1;
        startRequested_ = true;
        endMarker_ = 0; // the new play has not reached the end of its data yet
        const bool whole = mode_ == kSourceModeWhole;
        RestartCount(whole ? buffers_[0].bytes : 0, whole);
        worker_->Wake(this);
    }
    return true;
}

void XAudio2Source::Stop()
{
    section_->Lock();
    ScopedCriticalSection leave(&section_);
    if (playing_.load() == 0)
        return;
    playing_ = 0;
    if (voice_ != nullptr) {
        voice_->Stop();
        voice_->Flush();
    }
}

bool XAudio2Source::SetLoopCount(std::int32_t count)
{
    loopCount_ = count;
    return true;
}

void XAudio2Source::SetVolume(float volume)
{
    volume_ = volume;
    if (voice_ != nullptr)
        voice_->SetVolume(volume);
}

double XAudio2Source::Tell()
{
    section_->Lock();
    ScopedCriticalSection leave(&section_);
    return decoder_ ? decoder_->Tell() : 0.0;
}

bool XAudio2Source::Seek(double seconds)
{
    {
        // The decoder is the worker's too: move it under the lock.
        section_->Lock();
        ScopedCriticalSection leave(&section_);
        const double target = decoder_->Tell() + seconds;
        decoder_->Seek(target);
        voice_->Stop();
        voice_->Flush();
        for (int i = 0; i < kSeekDrainTries && voice_->QueuedBuffers() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bytesPlayed_ = std::uint32_t(std::max(0.0, target) * decoder_->GetWaveFormat().averageBytesPerSecond);
        voice_->Start();
        endMarker_ = 0;
        RestartCount(0, false); // the count goes on from the new position
    }
    worker_->Wake(this); // nothing is queued now: the worker refills
    return true;
}

void XAudio2Source::OnBufferEnd(void* context)
{
    // The end of the play is the clock's to tell (IsPlaying); a buffer end only asks for
    // a refill.
    if (context != nullptr && playing_.load() != 0 && mode_ == kSourceModeStreamed)
        worker_->Wake(this);
}

void XAudio2Source::StreamPass()
{
    section_->Lock();
    ScopedCriticalSection leave(&section_);
    if (startRequested_ && bytesPlayed_ != 0) {
        decoder_->Seek(0.0); // a voice that cannot rewind goes on where it stands
        bytesPlayed_ = 0;
    }
    if (playing_.load() != 0) {
        if (mode_ == kSourceModeStreamed)
            Refill();
        else if (startRequested_)
            SubmitWhole();
    }
    if (startRequested_) {
        voice_->Start();
        startRequested_ = false;
    }
}

void XAudio2Source::SubmitWhole()
{
    voice_->Submit(buffers_[0]);
    bytesPlayed_ = buffers_[0].bytes;
}

void XAudio2Source::Refill()
{
    const double bytesPerSecond = decoder_->GetWaveFormat().averageBytesPerSecond;
    int idleRounds = 0;
    while (voice_->QueuedBuffers() < kMaxQueued) {
        if (endMarker_.load() != 0)
            return;
        if (idleRounds > kMaxIdleRounds) {
            endMarker_ = -1;
            Decoded(0, true);
            return;
        }
        std::uint8_t* chunk = block_.get() + std::size_t(nextIndex_) * kStreamBufferBytes;
        std::uint32_t got = 0;
        if (!decoder_->Read(chunk, kStreamBufferBytes, &got)) {
            // The queued buffers still play; what the decoder cannot read ends the data,
            // so that a count of its length comes to an end.
            endMarker_ = -1;
            Decoded(0, true);
            return;
        }
        const double loopStart = std::max(0.0, decoder_->GetLoopStart());
        if (got == 0) {
            if (loopCount_.load() >= 0) {
                endMarker_ = -1;
                Decoded(0, true);
                return;
            }
            bytesPlayed_ = 0;
            decoder_->Seek(loopStart);
            ++idleRounds;
            continue;
        }
        bytesPlayed_ += got;
        const double loopEnd = decoder_->GetLoopEnd();
        if (loopEnd >= 0.0 && bytesPlayed_ / bytesPerSecond >= loopEnd) {
            // Cut the chunk at the loop end and go on from the loop start, whatever the
            // loop count.
            const auto loopEndBytes = std::uint64_t(loopEnd * bytesPerSecond);
            const std::uint64_t chunkStart = bytesPlayed_ - got;
            got = loopEndBytes > chunkStart ? std::uint32_t(loopEndBytes - chunkStart) : 0;
            decoder_->Seek(loopStart);
            bytesPlayed_ = std::uint32_t(loopStart * bytesPerSecond);
        }
        got -= got % kSubmitAlign;
        if (got == 0) {
            ++idleRounds;
            continue;
        }
        idleRounds = 0;
        voice_->Submit({chunk, got, this});
        Decoded(got, false);
        nextIndex_ = (nextIndex_ + 1) % bufferCount_;
    }
}

void XAudio2Source::Close()
{
    Stop();
    if (streaming_) {
        worker_->Remove(this); // returns once no pass of this source runs
        streaming_ = false;
    }
    // Destroyed outside the lock: a buffer end still running may be waiting for it, and
    // DestroyVoice waits for that notification to finish.
    if (voice_ != nullptr)
        engine_->DestroyVoice(voice_);
    section_->Lock();
    ScopedCriticalSection leave(&section_);
    voice_ = nullptr;
    if (decoder_)
        decoder_->Close();
    decoder_.reset();
    bufferCount_ = 0;
    nextIndex_ = 0;
    endMarker_ = 0;
    bytesPlayed_ = 0;
    block_.reset();
    buffers_.clear();
    reader_ = nullptr;
    ownedReader_.reset();
}

} // namespace Kavra::AudioSystem::XAudio2
