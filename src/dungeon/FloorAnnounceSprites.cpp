/*
 * Turns a sprite id into its rectangle, pivot and texture number. Regular rows and grids are
 * computed from the id through Strip, while the irregular frame pieces are written out in full.
 */
#include "dungeon/FloorAnnounceSprites.h"

namespace FloorAnnounceSprites {
namespace {

// Height of one floor name row, and so also the step between rows.
constexpr std::int16_t kStrip = 70;

FloorAnnounceSprite Strip(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t texture)
{
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + width),
            static_cast<std::int16_t>(y + height), 0, 0, texture};
}

} // namespace

bool Find(std::int32_t id, FloorAnnounceSprite& out)
{
    // Digits lie side by side, 100 wide: id 7 covers x 700..800. Floor names stack downwards: id
    // 26 starts at 114 + 70 * 12 = 954 and ends at 1024. On the plate texture, 31 lies below 43,
    // whose row ends at 884.
    if (id >= 0 && id <= 9)
        out = Strip(100 * id, 0, 100, 110, kDigitTexture);
    else if (id == 10)
        out = {808, 446, 891, 519, 0, 0, kDigitTexture};
    else if (id == 11)
        out = {373, 916, 849, 1024, 0, 0, kDigitTexture};
    else if (id == 12)
        out = {808, 519, 1024, 833, 216, 157, kDigitTexture};
    else if (id == 13)
        out = {632, 112, 963, 446, 165, 165, kDigitTexture};
    else if (id >= 14 && id <= 26)
        out = Strip(0, 114 + kStrip * (id - 14), 373, kStrip, kDigitTexture);
    else if (id >= 27 && id <= 30)
        out = Strip(373, 114 + kStrip * (id - 27), 259, kStrip, kDigitTexture);
    else if (id == 31)
        out = Strip(0, 884, 373, kStrip, kPlateTexture);
    else if (id >= 32 && id <= 43)
        out = Strip(0, 44 + kStrip * (id - 32), 373, kStrip, kPlateTexture);
    else if (id == 44)
        out = Strip(0, 954, 373, kStrip, kPlateTexture);
    else if (id >= kFirstDungeonName && id <= kLastDungeonName)
        out = Strip(373, 446 + 40 * (id - kFirstDungeonName), 435, 40, kDigitTexture);
    else
        return false;
    // Reached once one of the branches has filled out.
    return true;
}

} // namespace FloorAnnounceSprites
