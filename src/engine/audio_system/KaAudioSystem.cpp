/*
 * Guards one shared device pointer with a lock that every method takes. GetDevice hands out a
 * share, so a device replaced meanwhile lives on until its last holder lets go.
 */
#include "engine/audio_system/KaAudioSystem.h"

#include "engine/audio_system/XAudio2Device.h"

namespace Kavra::AudioSystem {

bool KaAudioSystem::CreateXAudio2Device()
{
    Thread::KaCriticalLock lock(lock_);
    if (device_)
        return false;
    // Initialised while still local: on failure it is destroyed here and device_ stays empty.
    auto device = std::make_shared<XAudio2::XAudio2Device>();
    if (!device->Initialize())
        return false;
    device_ = std::move(device);
    return true;
}

void KaAudioSystem::SetDevice(std::shared_ptr<IKavraAudioDevice> device)
{
    Thread::KaCriticalLock lock(lock_);
    device_ = std::move(device);
}

std::shared_ptr<IKavraAudioDevice> KaAudioSystem::GetDevice() const
{
    Thread::KaCriticalLock lock(lock_);
    return device_;
}

platform::AudioMixer* KaAudioSystem::GetMixer() const
{
    Thread::KaCriticalLock lock(lock_);
    // The raw pointer holds no share in the device.
    return device_ ? device_->GetMixer() : nullptr;
}

} // namespace Kavra::AudioSystem
