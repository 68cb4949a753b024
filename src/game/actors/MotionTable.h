#pragma once
// The actor's motions: 64 rows, each a list of pictures of the actor's sheet set played at a
// rate. Picture n lies on texture n / 36 of the sheet's bank entry, in cell n mod 36 (6 x 6
// cells of 170 x 170 on a 1024 x 1024 texture).

#include <array>
#include <cstdint>
#include <vector>

struct MotionRow {
    std::int16_t flags = 0;
    std::int16_t loops = 1; // -1 endless
    std::int16_t sheetWidth = 1024, sheetHeight = 1024;
    std::int16_t frameWidth = 170, frameHeight = 170;
    std::uint8_t columns = 6, rows = 6;
    std::uint8_t framesPerSecond = 20;
    std::uint8_t frameCount = 0;
    std::vector<std::int16_t> cells;    // per frame
    std::vector<std::int16_t> textures; // per frame

    /// Seconds of one loop.
    float Length() const { return framesPerSecond ? static_cast<float>(frameCount) / framesPerSecond : 0.0f; }
};

inline constexpr std::int32_t kMotionRows = 64;
inline constexpr std::int32_t kPicturesPerTexture = 36;

/// Well-known rows.
enum eMotionRow : std::int32_t {
    kMotionStand = 0,        // + facing
    kMotionStrike = 8,       // + facing
    kMotionWalk = 16,        // + facing
    kMotionAsleep = 24,
    kMotionSecondStrike = 25, // + facing
    kMotionLeaderStand = 33, // + facing
    kMotionThirdStrike = 50, // + facing
};

using MotionTable = std::array<MotionRow, kMotionRows>;

/// A row of the pictures in order (counted on across the 36-picture pages), looping `loops`
/// times (-1 endlessly) at `fps`.
MotionRow MakeMotionRow(std::int16_t loops, std::uint8_t fps, const std::vector<std::int32_t>& pictures);

/// The built-in table every actor starts from.
const MotionTable& BuiltInMotionTable();
