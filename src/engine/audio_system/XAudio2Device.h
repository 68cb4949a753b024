#pragma once
// The audio device on the software mixer: owns the mixer's output, creates streamed
// sources on it.

#include "engine/audio_system/IKavraAudioDevice.h"
#include "engine/io/KaMemoryStreamReader.h"
#include "engine/thread/KaCriticalSection.h"
#include "platform/audio/AudioOutput.h"

#include <functional>
#include <memory>

namespace Kavra::AudioSystem::XAudio2 {

class XAudio2Device : public IKavraAudioDevice {
public:
    /// Opens the output the mixer plays through; null when there is none.
    using OutputFactory = std::function<std::unique_ptr<platform::AudioOutput>()>;

    /// The sound card by default; tests hand in their own back-end.
    explicit XAudio2Device(OutputFactory openOutput = platform::OpenSdlAudioOutput);
    /// Finalises the device.
    ~XAudio2Device() noexcept override;

    /// Opens the output and sets the master volume to 1.0; false (nothing kept) when no
    /// output can be opened.
    bool Initialize();
    /// Deletes every source and closes the output.
    void Finalize();

    /// Takes and leaves the device lock, nothing else.
    void Update(float dt) override;
    IKavraAudioSource* CreateSourceFromMemory(const void* data, std::uint32_t size, std::int32_t mode,
                                              std::int32_t format) override;
    IKavraAudioSource* CreateSource(IO::StreamIO::IKavraStreamReader* reader, std::int32_t mode,
                                    std::int32_t format) override;
    /// Always true.
    bool DestroySource(IKavraAudioSource* source) override;
    void StopAll() override;
    /// Stored and applied only while the output is open.
    void SetMasterVolume(float volume) override;
    /// The stored volume; 0.0 without an open output.
    float GetMasterVolume() const override;
    /// The mixer the sources play through, for a movie's voice; null before Initialize and
    /// after Finalize.
    platform::AudioMixer* GetMixer() const override;

private:
    IKavraAudioSource* AddSource(IO::StreamIO::IKavraStreamReader* reader, std::int32_t mode,
                                 std::int32_t format, std::unique_ptr<KaMemoryStreamReader> ownedReader);

    mutable Thread::KaCriticalSection lock_; // guards the source list and every operation
    OutputFactory openOutput_;
    std::unique_ptr<platform::AudioOutput> output_;
    bool initialised_ = false;
    float masterVolume_ = 0.0f;
};

} // namespace Kavra::AudioSystem::XAudio2
