/*
 * Turns grid offsets and free vectors into direction numbers, compares cell positions and picks
 * weighted table entries. The functions keep no state; only the weighted pick draws from the
 * generator passed in. VectorToDirection computes its number from an angle while OffsetToDirection
 * searches kDirectionOffsets, so the table's order must agree with that angle: 0 up, then
 * clockwise.
 */
#include "dungeon/map/MapGeometry.h"

#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <cmath>

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
constexpr float kSectorDegrees = 22.5f;
constexpr std::int32_t kSectorCount = 16;
constexpr std::size_t kEntryBytes = 4;
constexpr std::size_t kWeightByte = 3;

} // namespace

std::int32_t OffsetToDirection(std::int32_t dx, std::int32_t dy)
{
    for (std::size_t d = 0; d < kDirectionCount; ++d) {
        if (kDirectionOffsets[d].x == dx && kDirectionOffsets[d].y == dy)
            return static_cast<std::int32_t>(d);
    }
    return -1;
}

std::int32_t VectorToDirection(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    // Written as a negation so that NaN is caught as well as zero.
    if (!(length > 0.0f))
        return 0; // no direction to take; acos would be undefined
    // Angle from straight up, as y grows downwards. acos covers only 0 to 180 degrees, so vectors
    // to the left are mirrored below.
    float angle = std::acos(-y / length) * kRadiansToDegrees;
    if (x < 0.0f)
        angle = 360.0f - angle;
    const auto sector = static_cast<std::int32_t>(angle / kSectorDegrees);
    // A tiny negative x can give exactly 360 degrees, hence sector 16, which is up again.
    if (sector >= kSectorCount)
        return 0;
    // Pairs of half sectors share a direction: (1, 1) is 135 degrees and gives 3, and sector 15
    // wraps to 0.
    return ((sector + 1) / 2) % static_cast<std::int32_t>(kDirectionCount);
}

std::int32_t GridDistance(GridPoint a, GridPoint b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    // The fraction is cut off: an offset of (2, 2) gives 2.
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
}

bool IsAdjacent(GridPoint a, GridPoint b)
{
    const std::int32_t dx = a.x - b.x;
    const std::int32_t dy = a.y - b.y;
    const std::int32_t squared = dx * dx + dy * dy;
    // 1 is a straight neighbour, 2 a diagonal one; the same cell gives 0 and does not count.
    return squared > 0 && squared <= 2;
}

std::int32_t PickWeightedByteEntry(const std::uint8_t* entries, std::int32_t count,
                                   Kavra::Random::IKavraRandomGenerator& random)
{
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < count; ++i)
        total += entries[static_cast<std::size_t>(i) * kEntryBytes + kWeightByte];
    const std::int32_t draw = random.NextIntRange(1, total);
    std::int32_t bandStart = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t weight = entries[static_cast<std::size_t>(i) * kEntryBytes + kWeightByte];
        // Weights 3, 0 and 5 give bands 1 to 3 and 4 to 8, so entry 1 is never picked. With no
        // positive weight the result is -1.
        if (weight > 0 && draw > bandStart && draw <= bandStart + weight)
            return i;
        bandStart += weight;
    }
    return -1;
}
