#pragma once
// The placed pictures of the head-up display on the dungeon's UI sheet.

#include "ui/MenuDrawing.h"

#include <array>

namespace HudParts {

/// Drawn once: the underlines of the purse, the floor, attack and defence, their icons and the
/// marks after the purse and the floor number.
extern const std::array<PlacedSprite, 18> Fixed;
extern const PlacedSprite PanelBack;
/// Face 0 the leader's picture, 1..4 the partner faces by kind.
extern const std::array<KaRectF, 5> Faces;
extern const KaRectF FaceDestination;
extern const PlacedSprite ExperienceBar;
extern const PlacedSprite HitPointBar;
extern const PlacedSprite SatietyBar;
/// Strength pips 1..15: source left edges (16 values, the last the right edge of pip 15) and
/// destination left edges.
extern const std::array<float, 16> PipSourceLeft;
extern const std::array<float, 15> PipLeft;
extern const PlacedSprite ExperienceLabel;
extern const PlacedSprite HitPointLabel;
/// The row of a count and its maximum: its label, the slash between, and the units digits'
/// places (the maximum's in small digits, `maximumStep` apart).
struct CountRow {
    PlacedSprite label, slash;
    float currentX, currentY, maximumX, maximumY, maximumStep;
};
/// The leader's satiety; a partner's friendship.
extern const CountRow SatietyRow;
extern const CountRow FriendshipRow;
extern const PlacedSprite StrengthLabel;
extern const PlacedSprite LevelLabel;
/// The slashes of the hit points and of the strength.
extern const std::array<PlacedSprite, 2> Slashes;
extern const std::array<PlacedSprite, 3> ConditionPlate;
extern const PlacedSprite BarragePlate;
extern const std::array<KaRectF, 4> BarrageIcons;
extern const KaRectF BarrageIconDestination;
extern const KaRectF BarrageStockPip;
extern const std::array<PlacedSprite, 2> SelectorButtons;
extern const std::array<PlacedSprite, 2> SelectorArrows;
extern const KaRectF SelectorPrevious, SelectorNext;
extern const PlacedSprite TacticIcon;
extern const std::array<PlacedSprite, 3> TacticPlate;
extern const std::array<KaRectF, 4> TacticSelectPlates;
extern const KaRectF TacticSelectPlateSource;
extern const std::array<std::array<PlacedSprite, 4>, 2> TacticButtons;
extern const PlacedSprite TacticBar;
/// The turn-guide arrows by direction (N, NE, E, SE, S, SW, W, NW) and their angles in degrees.
extern const std::array<KaRectF, 8> Arrows;
extern const std::array<float, 8> ArrowDegrees;
extern const KaRectF ArrowSource;
extern const PlacedSprite DashMark;

} // namespace HudParts
