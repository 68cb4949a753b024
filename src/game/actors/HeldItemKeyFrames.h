#pragma once
// Where a held weapon and shield sit in each frame of an actor's motions: for each motion
// group and facing a short loop of key frames (offset from the actor's foot, scale, turn,
// whether it lies behind or in front of the body, and which half of the item's picture shows).

#include <cstdint>

/// Bits of HeldItemKeyFrame::flags.
enum eHeldItemFrameFlags : std::uint32_t {
    kHeldGlint = 0x1,     ///< a glinting item shows its glint in this frame
    kHeldLeftHalf = 0x2,  ///< the left half of the item's picture
    kHeldRightHalf = 0x4, ///< the right half
    kHeldHidden = 0x8,    ///< nothing is drawn
};

/// One key frame (40 bytes).
struct HeldItemKeyFrame {
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    std::int32_t layer = 1; ///< +1 behind the body, -1 in front
    std::uint32_t flags = 0;
    float reserved[3] = {};
};
static_assert(sizeof(HeldItemKeyFrame) == 40);

struct HeldItemKeyFrameSet {
    const HeldItemKeyFrame* frames = nullptr;
    std::int32_t count = 0;
};

namespace HeldItemKeyFrames {
/// The weapon's frames for a motion row (its facing is the row mod 8): standing, walking, the
/// three strikes (the third with its own set in the alternate pose); empty for other rows.
HeldItemKeyFrameSet Weapon(std::int32_t motion, bool alternatePose);
/// The shield's frames: standing, the strikes, walking; empty for other rows.
HeldItemKeyFrameSet Shield(std::int32_t motion);
} // namespace HeldItemKeyFrames
