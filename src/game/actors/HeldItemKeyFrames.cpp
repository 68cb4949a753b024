/*
 * Builds the key frames of weapon and shield from a few small tables and hands them out by motion
 * number. TheTables fills both sets on the first call and keeps them, so the pointers inside a
 * returned HeldItemKeyFrameSet stay valid while the program runs. Weapon and Shield map blocks of
 * eight motions to a group of frames, and the place within the block is the facing. A motion
 * outside the blocks gives an empty set.
 */
#include "game/actors/HeldItemKeyFrames.h"

#include <array>
#include <span>

namespace {

constexpr std::int32_t kFacings = 8;
constexpr std::int32_t kMaxFrames = 6;

// The motion rows of each group: standing 0-7, strikes 8-15, 25-32 and 50-57, walking 33-40.
constexpr std::int32_t kStand = 0, kStrike = 8, kStrike2 = 25, kWalk = 33, kStrike3 = 50;

enum Group { Stand, Walk, Swing, Thrust, kGroups };

struct Hand {
    float x, y;
};
// The weapon hand per facing (N, NE, E, SE, S, SW, W, NW), from the foot; the shield hand is
// its mirror. Facing away, the weapon hand is behind the body.
constexpr Hand kWeaponHand[kFacings] = {{18, -46}, {22, -44}, {10, -42}, {-14, -40},
                                        {-22, -40}, {-24, -42}, {-8, -44}, {14, -46}};
// The shield takes the negated value, so the two items lie on opposite sides of the body.
constexpr std::int32_t kWeaponLayer[kFacings] = {1, 1, 1, -1, -1, -1, -1, 1};
constexpr float kBob[4] = {0, -4, 0, 4};
constexpr float kSwingTurn[kMaxFrames] = {-1.2f, -0.7f, -0.1f, 0.5f, 1.0f, 1.2f};
constexpr float kThrustReach[kMaxFrames] = {0, 8, 18, 26, 18, 6};
// How many of the six entries each group fills. No count may exceed kMaxFrames, and that of Walk
// may not exceed the four entries of kBob, since the build loop indexes by it.
constexpr std::int32_t kFrameCount[kGroups] = {1, 4, kMaxFrames, kMaxFrames};

using Frames = std::array<HeldItemKeyFrame, kMaxFrames>;

HeldItemKeyFrame Frame(const Hand& hand, std::int32_t layer, std::int32_t facing)
{
    HeldItemKeyFrame frame;
    frame.x = hand.x;
    frame.y = hand.y;
    frame.layer = layer;
    // The picture holds the item seen from the left and from the right.
    frame.flags = facing < 4 ? kHeldLeftHalf : kHeldRightHalf;
    return frame;
}

Frames HeldItemKeyFramesBuild(Group group, std::int32_t facing, bool shield)
{
    const Hand base = kWeaponHand[facing];
    const Hand hand = shield ? Hand{-base.x, base.y} : base;
    const std::int32_t layer = shield ? -kWeaponLayer[facing] : kWeaponLayer[facing];
    // Points away from the body on the hand's own side, so mirrored hands also turn and reach in
    // mirrored directions.
    const float side = hand.x < 0 ? -1.0f : 1.0f;
    Frames frames{};
    for (std::int32_t i = 0; i < kFrameCount[group]; ++i) {
        HeldItemKeyFrame frame = Frame(hand, layer, facing);
        switch (group) {
        case Stand:
            frame.flags |= kHeldGlint;
            break;
        case Walk:
            frame.y += kBob[i];
            break;
        case Swing:
            // Only the weapon turns in a swing; the shield keeps its angle, yet both glint on the
            // last frame.
            if (!shield)
                frame.rotation = side * kSwingTurn[i];
            if (i == kMaxFrames - 1)
                frame.flags |= kHeldGlint;
            break;
        case Thrust:
            // At facing 4 the weapon hand is at x = -22, so frame 3 moves it to -22 - 26 = -48,
            // while the shield goes from 22 to 48. That frame is the furthest reach and carries
            // the glint.
            frame.x += side * kThrustReach[i];
            if (i == 3)
                frame.flags |= kHeldGlint;
            break;
        default:
            break;
        }
        frames[static_cast<std::size_t>(i)] = frame;
    }
    return frames;
}

struct Tables {
    std::array<std::array<Frames, kFacings>, kGroups> weapon{};
    std::array<std::array<Frames, kFacings>, kGroups> shield{};
    Tables()
    {
        for (std::int32_t g = 0; g < kGroups; ++g)
            for (std::int32_t f = 0; f < kFacings; ++f) {
                weapon[g][f] = HeldItemKeyFramesBuild(static_cast<Group>(g), f, false);
                shield[g][f] = HeldItemKeyFramesBuild(static_cast<Group>(g), f, true);
            }
    }
};

const Tables& TheTables()
{
    // A local static is built once, on first use, even when several threads arrive together.
    static const Tables tables;
    return tables;
}

bool InGroup(std::int32_t motion, std::int32_t first) { return motion >= first && motion < first + kFacings; }

HeldItemKeyFrameSet SetOf(const std::array<std::array<Frames, kFacings>, kGroups>& table, Group group,
                          std::int32_t facing)
{
    return {table[group][static_cast<std::size_t>(facing)].data(), kFrameCount[group]};
}

/// The frame set a motion group plays: its first motion and the group it draws.
struct MotionGroup {
    std::int32_t first;
    Group group;
};

// The first matching block wins. The blocks do not overlap, so the order of the rows does not
// change the result; a new block must keep clear of the others.
HeldItemKeyFrameSet SetFor(const std::array<std::array<Frames, kFacings>, kGroups>& table,
                           std::span<const MotionGroup> rows, std::int32_t motion)
{
    for (const MotionGroup& row : rows)
        if (InGroup(motion, row.first))
            return SetOf(table, row.group, motion - row.first);
    // Null frames and a count of 0, which DrawHeldItemFrame takes as nothing to draw.
    return {};
}

} // namespace

namespace HeldItemKeyFrames {

HeldItemKeyFrameSet Weapon(std::int32_t motion, bool alternatePose)
{
    // Built on each call, as the last row depends on the pose. Motion 35 falls in the block from
    // 33, so it gives the walking frames of facing 2.
    const MotionGroup rows[] = {
        {kWalk, Walk}, {kStand, Stand}, {kStrike, Swing}, {kStrike2, Swing}, {kStrike3, alternatePose ? Thrust : Swing},
    };
    return SetFor(TheTables().weapon, rows, motion);
}

HeldItemKeyFrameSet Shield(std::int32_t motion)
{
    // Motions 50-57 use the swing for the shield whatever the pose, so no pose is asked for.
    static constexpr MotionGroup kRows[] = {
        {kStand, Stand}, {kStrike, Swing}, {kStrike2, Swing}, {kStrike3, Swing}, {kWalk, Walk},
    };
    return SetFor(TheTables().shield, kRows, motion);
}

} // namespace HeldItemKeyFrames
