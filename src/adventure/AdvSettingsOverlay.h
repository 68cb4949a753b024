#pragma once
// The seven settings rows shown over a story scene: screen size, the three volumes, voice
// wait, ruby and help. Changes apply at once; the player writes the file when it closes.

#include "adventure/AdvPanelPainter.h"

#include <cstdint>

class AdventurePlayer;
namespace Kavra::InputSystem { class KaVirtualKey; }

class AdvSettingsOverlay {
public:
    enum Flag : std::uint8_t { Open = 1 << 0, GuideShown = 1 << 1, GuideAppearing = 1 << 2, GuideLeaving = 1 << 3 };
    static constexpr int kRows = 7;
    static constexpr float kGuideSeconds = 0.15f;

    /// Row 0, open; the guide shown and sliding in when help is shown.
    void OpenOverlay(bool helpShowing);
    /// Keys and the guide animation, while open and bound to a player.
    void Update(float dt, const Kavra::InputSystem::KaVirtualKey* keys);
    void Draw(const AdvPanelPainter& painter) const;

    AdventurePlayer* player = nullptr;
    float guideTimer = 0;
    std::uint8_t row = 0;
    std::uint8_t flags = 0;

private:
    void StepVolume(int direction);
    void ToggleSwitch(bool on);
};

/// A volume moved by one step of 10 within 0..100 (to 0 from below 11).
std::int32_t StepVolumeValue(std::int32_t value, int direction);
