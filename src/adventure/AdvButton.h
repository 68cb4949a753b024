#pragma once
// The game buttons as the story player uses them.

#include <cstdint>

enum AdvButton : std::int32_t {
    AdvButtonUp = 0,
    AdvButtonRight = 1,
    AdvButtonDown = 2,
    AdvButtonLeft = 3,
    AdvButtonSettings = 4,
    AdvButtonDecide = 5,
    AdvButtonCancel = 6,   ///< also hides the message window
    AdvButtonBacklog = 7,
    AdvButtonFastForward = 9,
    AdvButtonAuto = 10,
    AdvButtonSkip = 11,
};
