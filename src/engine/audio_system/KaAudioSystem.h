#pragma once
// The process-wide holder of the current audio device.

#include "engine/audio_system/IKavraAudioDevice.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaCriticalSection.h"

#include <memory>

namespace Kavra::AudioSystem {

class KaAudioSystem : public System::singleton<KaAudioSystem> {
public:
    /// False when a device is already set or no sound output can be opened (then the
    /// caller installs a null device).
    bool CreateXAudio2Device();
    /// Makes the device the current one (empty drops the current device).
    void SetDevice(std::shared_ptr<IKavraAudioDevice> device);
    /// The current device; empty until one is set.
    std::shared_ptr<IKavraAudioDevice> GetDevice() const;
    /// The mixer of the current device, for the movie player; null without a device or
    /// with one that has no mixer (the movie then plays silent).
    platform::AudioMixer* GetMixer() const;

private:
    mutable Thread::KaCriticalSection lock_;
    std::shared_ptr<IKavraAudioDevice> device_;
};

} // namespace Kavra::AudioSystem
