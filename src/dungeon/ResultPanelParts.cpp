/*
 * Maps part numbers and ability numbers to pixel rectangles on the result texture. Both lookups
 * leave the output untouched when they return false, so callers must check the result before using
 * the rectangle.
 */
#include "dungeon/ResultPanelParts.h"

namespace ResultPanelParts {

bool Find(std::int32_t part, ResultPanelPart& out)
{
    if (part >= kTitleFirst && part < kTitleFirst + 4) {
        // Title pieces stand in one row, 160 wide: part 2 covers x 320..480.
        const float left = 160.0f * static_cast<float>(part - kTitleFirst);
        out = {left, 0, left + 160, 80};
        return true;
    }
    switch (part) {
    case kTitleRule:
        out = {640, 0, 1024, 8};
        return true;
    case kDungeonBack:
        out = {0, 80, 627, 187};
        return true;
    case kDungeonFrame:
        out = {0, 187, 627, 294};
        return true;
    case kSummary:
        out = {0, 294, 627, 604};
        return true;
    case kPartyTile:
        out = {660, 16, 692, 48};
        return true;
    case kArrowLeft:
        out = {640, 400, 672, 448};
        return true;
    case kArrowRight:
        out = {672, 400, 704, 448};
        return true;
    case kWeaponBlock:
    case kShieldBlock:
    case kAmuletBlock: {
        // The three blocks are stacked 100 apart, which needs their part numbers to stay
        // consecutive: the shield block, 46, covers y 180..280.
        const float top = 80 + 100.0f * static_cast<float>(part - kWeaponBlock);
        out = {640, top, 1000, top + 100};
        return true;
    }
    default:
        return false;
    }
}

bool AbilityIcon(std::int32_t ability, ResultPanelPart& out)
{
    // An empty ability slot holds 255, which this check turns away.
    if (ability < 0 || ability >= kAbilityIcons)
        return false;
    // Ability 254 is column 30 of row 7, so its icon starts at (960, 864).
    const float left = kIconSize * static_cast<float>(ability % 32);
    const float top = 640 + kIconSize * static_cast<float>(ability / 32);
    out = {left, top, left + kIconSize, top + kIconSize};
    return true;
}

} // namespace ResultPanelParts
