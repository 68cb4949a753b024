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

XAudio2Source::XAudio2Source(std::int32_t mode, XAudio2Device* device, platform::AudioMixer* engine)
    : section_(new platform::RecursiveMutex), device_(device), engine_(engine), mode_(mode)
{
}

XAudio2Source::~XAudio2Source() noexcept
{
    Close();
    Join();
    delete section_;
}

bool XAudio2Source::Open(IO::StreamIO::IKavraStreamReader* reader, std::int32_t format,
                         std::unique_ptr<KaMemoryStreamReader> ownedReader)
{
    ownedReader_ = std::move(ownedReader);
    reader_ = reader;
    if (engine_ == nullptr || (mode_ != kSourceModeStreamed && mode_ != kSourceModeWhole))
        return false;
    decoder_ = CreateDecoder(reader, format);
    if (!decoder_)
        return false;
    const WaveFormat& wave = decoder_->GetWaveFormat();
    voice_ = engine_->CreateVoice({wave.channels, wave.samplesPerSecond, wave.bitsPerSample}, this);
    if (voice_ == nullptr || !PrepareBuffers() || threadEnded_)
        return false;
    threadEnded_ = std::make_unique<Thread::KaEvent>();
    Pause(0); // waits for the first Play
    threadStarted_ = Start() == kStarted;
    return threadStarted_;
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

void XAudio2Source::PauseOnce()
{
    if (!IsPaused())
        Pause(0);
}

bool XAudio2Source::Play(bool restart)
{
    section_->Lock();
    ScopedCriticalSection leave(&section_);
    if (restart || playing_.load() == 0) {
        voice_->Stop();
        voice_->Flush();
        playing_ = 1;
        startRequested_ = true;
        endMarker_ = 0; // the new play has not reached the end of its data yet
        Resume();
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
    PauseOnce();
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
        // The decoder is the streaming thread's too: move it under the lock.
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
    }
    Resume(); // nothing is queued now: the thread refills
    return true;
}

void XAudio2Source::OnBufferEnd(void* context)
{
    if (context == nullptr || playing_.load() == 0)
        return;
    if (mode_ == kSourceModeWhole) {
        playing_ = 0;
        return;
    }
    wakeWanted_ = true;
    Resume();
    if (endMarker_.load() != 0 && voice_->QueuedBuffers() == 0)
        StopIfEnded();
}

void XAudio2Source::StopIfEnded()
{
    section_->Lock();
    ScopedCriticalSection leave(&section_);
    if (endMarker_.load() != 0 && voice_->QueuedBuffers() == 0)
        Stop();
}

void XAudio2Source::Run()
{
    while (WaitIfPaused()) {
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
        PauseOnce();
        if (wakeWanted_.exchange(false))
            Resume(); // a buffer ended during this pass: one more pass
    }
    threadEnded_->Set();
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
        if (idleRounds > kMaxIdleRounds) {
            endMarker_ = -1;
            return;
        }
        std::uint8_t* chunk = block_.get() + std::size_t(nextIndex_) * kStreamBufferBytes;
        std::uint32_t got = 0;
        if (!decoder_->Read(chunk, kStreamBufferBytes, &got))
            return; // the queued buffers still play
        const double loopStart = std::max(0.0, decoder_->GetLoopStart());
        if (got == 0) {
            if (loopCount_.load() >= 0) {
                endMarker_ = -1;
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
        nextIndex_ = (nextIndex_ + 1) % bufferCount_;
    }
}

void XAudio2Source::Close()
{
    Stop();
    if (threadStarted_) {
        RequestStop();
        threadEnded_->Wait(0);
        threadStarted_ = false;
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
