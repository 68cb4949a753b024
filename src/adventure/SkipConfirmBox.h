#pragma once
// The question whether to end the story scene, with its decide and cancel keys.

#include "adventure/AdvPanelPainter.h"

#include <cstdint>

class SkipConfirmBox {
public:
    /// Draws the box while shown.
    void Draw(const AdvPanelPainter& painter) const;

    std::uint8_t shown = 0;
};
