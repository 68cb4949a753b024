#pragma once
// The device that stands in when no sound output can be opened: every sound is silent.

#include "engine/audio_system/IKavraAudioDevice.h"

namespace Kavra::AudioSystem {

class KaNullAudioDevice : public IKavraAudioDevice {
public:
    void Update(float) override {}
    /// A listed null source with the mode.
    IKavraAudioSource* CreateSourceFromMemory(const void* data, std::uint32_t size, std::int32_t mode,
                                              std::int32_t format) override;
    IKavraAudioSource* CreateSource(IO::StreamIO::IKavraStreamReader* reader, std::int32_t mode,
                                    std::int32_t format) override;
    /// False for a null pointer or a source that is not listed.
    bool DestroySource(IKavraAudioSource* source) override;
    void StopAll() override {}
    void SetMasterVolume(float) override {}
    /// Always 1.0.
    float GetMasterVolume() const override { return 1.0f; }
};

} // namespace Kavra::AudioSystem
