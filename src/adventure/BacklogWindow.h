#pragma once
// The story backlog: three past lines of the message log with a scroll bar and a key guide.
// The player moves its offsets; this draws them.

#include "adventure/AdvPanelPainter.h"

#include <cstdint>

class RichTextBuffer;

class BacklogWindow {
public:
    enum Flag : std::uint32_t { SlidingIn = 1 << 0, GuideOff = 1 << 1 };
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr std::int32_t kVisibleLines = 3;

    /// Offsets, timer and the slide flag 0 (the guide flag stays).
    void Reset();
    /// Opens on the line offset given: top, first visible and cursor there, sliding in.
    void OpenAt(std::int32_t offset);
    void Draw(const AdvPanelPainter& painter) const;

    RichTextBuffer* log = nullptr;
    std::int32_t topOffset = 0;
    std::int32_t firstVisible = 0;
    std::int32_t cursor = 0;
    float slideTimer = 0;
    std::uint32_t flags = 0;
};
