#pragma once
// The audio device: creates, owns and destroys the sources.

#include "engine/audio_system/IKavraAudioSource.h"
#include "engine/io/IKavraStreamReader.h"

#include <cstddef>
#include <cstdint>
#include <list>

namespace platform { class AudioMixer; }

namespace Kavra::AudioSystem {

class IKavraAudioDevice {
public:
    IKavraAudioDevice() = default;
    IKavraAudioDevice(const IKavraAudioDevice&) = delete;
    IKavraAudioDevice& operator=(const IKavraAudioDevice&) = delete;
    /// Deletes every source still listed.
    virtual ~IKavraAudioDevice();

    /// Once per frame.
    virtual void Update(float dt) = 0;
    /// As CreateSource over a reader of the block, which the source owns; the block stays
    /// the caller's and must outlive the source.
    virtual IKavraAudioSource* CreateSourceFromMemory(const void* data, std::uint32_t size,
                                                      std::int32_t mode, std::int32_t format) = 0;
    /// A listed source for the stream (not owned); never null: a sound that cannot be
    /// played gives a silent null source. Format 0 detects, 1 WAVE, 2 Vorbis, 3 Speex.
    virtual IKavraAudioSource* CreateSource(IO::StreamIO::IKavraStreamReader* reader,
                                            std::int32_t mode, std::int32_t format) = 0;
    /// Removes the source from the list and deletes it.
    virtual bool DestroySource(IKavraAudioSource* source) = 0;
    virtual void StopAll() = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float GetMasterVolume() const = 0;
    /// The software mixer the device plays through, for owners that feed it themselves (the
    /// movie player); null when the device has none. Valid while the device stays initialised.
    virtual platform::AudioMixer* GetMixer() const { return nullptr; }

    std::size_t GetSourceCount() const { return sources_.size(); }

protected:
    /// Removes every entry equal to the source and deletes it; false when none was listed.
    bool RemoveAndDelete(IKavraAudioSource* source);
    void DeleteAllSources();

    std::list<IKavraAudioSource*> sources_;
};

} // namespace Kavra::AudioSystem
