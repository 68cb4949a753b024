/*
 * Creates audio sources on the output's mixer, keeps them in one list and deletes them, with each
 * operation under lock_. Initialize opens the output and Finalize deletes the sources before
 * closing it. Without an open output, creating a source still succeeds but yields a
 * KaNullAudioSource, so callers need no null check.
 */
#include "engine/audio_system/XAudio2Device.h"

#include "engine/audio_system/KaNullAudioSource.h"
#include "engine/audio_system/XAudio2Source.h"
#include "engine/thread/KaCriticalSection.h"

namespace Kavra::AudioSystem::XAudio2 {

XAudio2Device::XAudio2Device(OutputFactory openOutput) : openOutput_(std::move(openOutput)) {}

XAudio2Device::~XAudio2Device() noexcept
{
    Finalize();
}

bool XAudio2Device::Initialize()
{
    Thread::KaCriticalLock lock(lock_);
    initialised_ = true;
    // An empty factory is treated like one that finds no output.
    output_ = openOutput_ ? openOutput_() : nullptr;
    if (!output_) {
        initialised_ = false;
        return false;
    }
    masterVolume_ = 1.0f;
    output_->Mixer().SetMasterVolume(1.0f);
    return true;
}

void XAudio2Device::Finalize()
{
    Thread::KaCriticalLock lock(lock_);
    DeleteAllSources(); // before the mixer their voices live in
    output_.reset();
    initialised_ = false;
}

void XAudio2Device::Update(float)
{
    Thread::KaCriticalLock lock(lock_);
}

// Both create methods end here. A source whose Open fails is destroyed at the end of the inner
// block, together with the ownedReader moved into it, and a KaNullAudioSource of the same mode
// takes its place.
IKavraAudioSource* XAudio2Device::AddSource(IO::StreamIO::IKavraStreamReader* reader, std::int32_t mode,
                                            std::int32_t format,
                                            std::unique_ptr<KaMemoryStreamReader> ownedReader)
{
    Thread::KaCriticalLock lock(lock_);
    IKavraAudioSource* made = nullptr;
    if (output_) {
        auto source = std::make_unique<XAudio2Source>(mode, this, &output_->Mixer(), &output_->StreamWorker());
        if (source->Open(reader, format, std::move(ownedReader)))
            made = source.release();
    }
    if (made == nullptr)
        made = new KaNullAudioSource(mode);
    // The list keeps the source for deletion; the caller's pointer is valid only until
    // DestroySource or Finalize.
    sources_.push_back(made);
    return made;
}

IKavraAudioSource* XAudio2Device::CreateSource(IO::StreamIO::IKavraStreamReader* reader, std::int32_t mode,
                                               std::int32_t format)
{
    return AddSource(reader, mode, format, nullptr);
}

IKavraAudioSource* XAudio2Device::CreateSourceFromMemory(const void* data, std::uint32_t size,
                                                         std::int32_t mode, std::int32_t format)
{
    auto reader = std::make_unique<KaMemoryStreamReader>(data, size);
    // Fetched before the move: within one call the arguments have no fixed order, and a moved-from
    // reader would give null. The object itself stays where it is, so the pointer remains good.
    IO::StreamIO::IKavraStreamReader* raw = reader.get();
    return AddSource(raw, mode, format, std::move(reader));
}

bool XAudio2Device::DestroySource(IKavraAudioSource* source)
{
    Thread::KaCriticalLock lock(lock_);
    RemoveAndDelete(source);
    return true;
}

// Stopped sources stay in the list and can be played again.
void XAudio2Device::StopAll()
{
    Thread::KaCriticalLock lock(lock_);
    for (IKavraAudioSource* source : sources_)
        source->Stop();
}

// A volume set while the output is closed is dropped, and Initialize starts again at 1.0, so
// callers set theirs after it.
void XAudio2Device::SetMasterVolume(float volume)
{
    Thread::KaCriticalLock lock(lock_);
    if (!output_)
        return;
    masterVolume_ = volume;
    output_->Mixer().SetMasterVolume(volume);
}

float XAudio2Device::GetMasterVolume() const
{
    Thread::KaCriticalLock lock(lock_);
    return output_ ? masterVolume_ : 0.0f;
}

// The lock covers only the lookup; the returned mixer must not be used after Finalize has closed
// the output.
platform::AudioMixer* XAudio2Device::GetMixer() const
{
    Thread::KaCriticalLock lock(lock_);
    return output_ ? &output_->Mixer() : nullptr;
}

} // namespace Kavra::AudioSystem::XAudio2
