#include "engine/audio_system/VolumeFader.h"

#include "engine/audio_system/IKavraAudioSource.h"

namespace Kavra::AudioSystem {

void VolumeFader::Update(float dt)
{
    if (!active || source == nullptr)
        return;
    elapsed += dt;
    // A fade without length ends at once (and never divides zero by zero).
    const float t = duration > 0.0f ? elapsed / duration : 1.0f;
    if (t >= 1.0f) {
        source->SetVolume(targetVolume);
        source = nullptr;
        active = false;
        return;
    }
    source->SetVolume(startVolume + (targetVolume - startVolume) * t);
}

} // namespace Kavra::AudioSystem
