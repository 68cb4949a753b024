#pragma once
// The timing both cross menus share: they open over the menus' transition time and close over
// 0.05 s, or stay 0.2 s more once a direction was chosen so the chosen panel can swell.

#include <cstdint>

struct CrossMenuTransition {
    static constexpr float kCloseSeconds = 0.05f;
    static constexpr float kChosenSeconds = 0.2f;

    /// Advances the state and its timers by seconds; false once the menu has closed.
    static bool Step(std::int32_t& state, float& timer, float& chosenTimer, bool directionChosen, float seconds);
};
