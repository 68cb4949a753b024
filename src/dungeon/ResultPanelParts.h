#pragma once
// Where the result screen's frame parts and ability icons lie on texture 0 of "result.cat"
// (1024 x 1024). Kept free of the game's classes so that the picture tool draws them there.

#include <cstdint>

struct ResultPanelPart {
    float left, top, right, bottom;
};

namespace ResultPanelParts {
constexpr std::int32_t kTitleFirst = 0;     ///< four title pieces, 0..3
constexpr std::int32_t kTitleRule = 4;      ///< the rule under the title
constexpr std::int32_t kDungeonBack = 5;    ///< the dungeon panel's two pieces (627 x 107)
constexpr std::int32_t kDungeonFrame = 6;
constexpr std::int32_t kSummary = 7;        ///< the summary panel
constexpr std::int32_t kPartyTile = 8;      ///< stretched under the party panel
constexpr std::int32_t kArrowLeft = 9, kArrowRight = 10;
constexpr std::int32_t kWeaponBlock = 45, kShieldBlock = 46, kAmuletBlock = 47;
/// The block's label ("WEAPON", "SHIELD", "AMULET") stands in its top-right corner, this wide
/// and high from the frame's inner edge (14 pixels in); the item's name keeps left of it.
constexpr float kBlockLabelWidth = 84, kBlockLabelTop = 10, kBlockLabelHeight = 18, kBlockLabelInset = 14;
constexpr std::int32_t kAbilityIcons = 255; ///< abilities 0..254, 32 a row from (0, 640)
constexpr float kIconSize = 32;

/// The part's rectangle; false for an unknown part.
bool Find(std::int32_t part, ResultPanelPart& out);
/// The ability's icon rectangle; false outside 0..254.
bool AbilityIcon(std::int32_t ability, ResultPanelPart& out);
} // namespace ResultPanelParts
