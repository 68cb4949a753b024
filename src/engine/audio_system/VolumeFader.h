#pragma once
// A linear volume fade of one source, advanced by the sound manager every frame.

namespace Kavra::AudioSystem {

class IKavraAudioSource;

struct VolumeFader {
    IKavraAudioSource* source = nullptr; // not owned
    bool active = false;
    float startVolume = 0.0f;
    float targetVolume = 0.0f;
    float duration = 0.0f; // seconds
    float elapsed = 0.0f;  // seconds

    /// Advances by dt seconds and sets the source's volume; at the end sets exactly the
    /// target, forgets the source and becomes inactive. Nothing when inactive.
    void Update(float dt);
};

} // namespace Kavra::AudioSystem
