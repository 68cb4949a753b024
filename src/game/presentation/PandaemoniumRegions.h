#pragma once
// Where the alarm overlay's pictures lie on the interface texture (texture 0 of the common
// bank's entry 0): the tint's rectangle and one region per announcement picture. The tool that
// draws the interface texture lays its pictures by this table. The plates lie right of x 512,
// clear of the story windows' parts that share the texture.

#include <array>
#include <cstdint>

/// A picture's rectangle, its pivot (pixels from its top-left corner) and its texture filter.
struct PandaemoniumRegion {
    std::int16_t x, y, width, height;
    std::int16_t pivotX, pivotY;
    std::int16_t unused;
    std::int16_t filter;
};

/// The tint's source rectangle.
inline constexpr std::int16_t kTintLeft = 0, kTintTop = 256, kTintRight = 256, kTintBottom = 400;

enum ePandaemoniumRegion : std::int32_t {
    RegionWarning = 0, ///< the "WARNING" plate
    RegionHouse,       ///< the "MONSTER HOUSE" plate
    RegionStripe,      ///< a hazard stripe
    RegionTrap,        ///< the "ALARM TRAP" plate
    RegionEmblem,      ///< a round warning emblem
    kPandaemoniumRegionCount
};

inline constexpr std::array<PandaemoniumRegion, kPandaemoniumRegionCount> PandaemoniumRegions = {{
    {512, 0, 256, 40, 128, 20, 0, 2},
    {512, 40, 256, 40, 128, 20, 0, 2},
    {512, 80, 256, 8, 128, 4, 0, 1},
    {512, 88, 256, 36, 128, 18, 0, 2},
    {0, 400, 96, 96, 48, 48, 0, 2},
}};
