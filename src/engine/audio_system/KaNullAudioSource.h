/*
 * Answers the source interface with constants, so callers need no separate path for a missing
 * sound; the mode is its only state, and a volume or loop count set here is dropped.
 */
#pragma once
// The silent source handed out when a sound cannot be played: never playing.

#include "engine/audio_system/IKavraAudioSource.h"

namespace Kavra::AudioSystem {

class KaNullAudioSource : public IKavraAudioSource {
public:
    explicit KaNullAudioSource(std::int32_t mode) : mode_(mode) {}

    bool IsNull() const override { return true; }
    std::int32_t GetMode() const override { return mode_; }
    bool IsPlaying() const override { return false; }
    // Reports success although IsPlaying stays false afterwards.
    bool Play(bool) override { return true; }
    void Stop() override {}
    bool SetLoopCount(std::int32_t) override { return true; }
    std::int32_t GetLoopCount() const override { return 0; }
    void SetVolume(float) override {}
    float GetVolume() const override { return 1.0f; }
    double Tell() override { return 0.0; }
    // There is no position to move: Tell stays at 0.0.
    bool Seek(double) override { return false; }

private:
    std::int32_t mode_;
};

} // namespace Kavra::AudioSystem
