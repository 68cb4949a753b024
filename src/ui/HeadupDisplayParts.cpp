/*
 * Fixed tables of rectangles that tie each picture on the UI sheet to its place on the screen. In
 * a PlacedSprite the first rectangle is the source and the second the destination. Where the two
 * differ in size the picture is stretched, and where a destination runs backwards it is mirrored.
 * Entries with only one rectangle share a single source or destination that stands beside them.
 * The array sizes are repeated in the header's declarations, so both must change together.
 */
#include "ui/HeadupDisplayParts.h"

namespace HudParts {
namespace {
// An underline is three pieces: two caps kept 10 pixels wide and a middle that takes up the
// length. The purse's middle stretches 10 source pixels over 1089 to 1257, which is 168.
constexpr KaRectF kCapL{992, 246, 1002, 260}, kMid{1002, 246, 1012, 260}, kCapR{1012, 246, 1022, 260};
constexpr PlacedSprite Icon(float sx, float sy, float dx, float dy)
{
    return {{sx, sy, sx + 36, sy + 36}, {dx, dy, dx + 36, dy + 36}};
}
constexpr PlacedSprite Mark(float sx, float sy, float dx, float dy)
{
    return {{sx, sy, sx + 22, sy + 22}, {dx, dy, dx + 22, dy + 22}};
}
} // namespace

// Four underlines of three pieces, four icons and two marks: 12 + 4 + 2 = 18.
const std::array<PlacedSprite, 18> Fixed = {{
    {kCapL, {1079, 53, 1089, 67}}, {kMid, {1089, 53, 1257, 67}}, {kCapR, {1257, 53, 1267, 67}},
    {kCapL, {1159, 104, 1169, 118}}, {kMid, {1169, 104, 1257, 118}}, {kCapR, {1257, 104, 1267, 118}},
    {kCapL, {307, 69, 317, 83}}, {kMid, {317, 69, 385, 83}}, {kCapR, {385, 69, 395, 83}},
    {kCapL, {307, 99, 317, 113}}, {kMid, {317, 99, 385, 113}}, {kCapR, {385, 99, 395, 113}},
    Icon(788, 260, 1166, 80), Icon(824, 260, 310, 48), Icon(860, 260, 310, 78), Icon(896, 260, 1072, 29),
    Mark(975, 114, 1236, 40), Mark(952, 114, 1236, 92),
}};
const PlacedSprite PanelBack{{512, 0, 802, 140}, {10, 12, 300, 152}};
// Each face is 120 by 120, the size of FaceDestination, so it is drawn unscaled. The fifth did not
// fit the row and sits under the first.
const std::array<KaRectF, 5> Faces = {{
    {512, 140, 632, 260}, {632, 140, 752, 260}, {752, 140, 872, 260}, {872, 140, 992, 260}, {512, 260, 632, 380}}};
const KaRectF FaceDestination{16, 18, 136, 138};
const PlacedSprite ExperienceBar{{802, 0, 942, 26}, {136, 52, 276, 78}};
const PlacedSprite HitPointBar{{802, 26, 964, 66}, {132, 59, 294, 99}};
const PlacedSprite SatietyBar{{802, 66, 964, 84}, {127, 92, 289, 110}};
// Pip n is cut from entry n - 1 to entry n: pip 1 from 802 to 808, pip 15 from 950 to 972.
const std::array<float, 16> PipSourceLeft = {802, 808, 815, 824, 832, 841, 850, 859,
                                             868, 878, 889, 901, 915, 931, 950, 972};
// These steps are not the source widths. Pip 2 starts 4 pixels after pip 1, though pip 1 is 6
// wide, so neither table can be derived from the other.
const std::array<float, 15> PipLeft = {30, 34, 38, 44, 50, 57, 64, 72, 81, 89, 97, 104, 110, 115, 120};
const PlacedSprite ExperienceLabel{{964, 0, 996, 16}, {199, 34, 231, 50}};
const PlacedSprite HitPointLabel{{964, 16, 990, 32}, {135, 83, 161, 99}};
// The satiety and strength labels stand a few pixels left of where a three-digit satiety and a
// two-digit strength begin, so that the numbers never touch them.
const CountRow SatietyRow{{{964, 32, 1014, 48}, {160, 105, 210, 121}}, {{779, 320, 791, 336}, {250, 105, 262, 121}},
                          239, 103, 280, 105, 10};
// A partner's friendship row sits further left, its maximum's small digits a whole digit apart,
// and every piece a few pixels from the next, so that nothing in it touches and the tactic icon
// after it stands clear.
const CountRow FriendshipRow{{{964, 48, 1014, 64}, {145, 105, 195, 121}}, {{779, 320, 791, 336}, {239, 105, 251, 121}},
                             224, 103, 276, 105, 12};
const PlacedSprite StrengthLabel{{964, 64, 1000, 80}, {40, 139, 76, 155}};
const PlacedSprite LevelLabel{{114, 24, 134, 40}, {135, 58, 155, 74}};
const std::array<PlacedSprite, 2> Slashes = {{{{779, 320, 791, 336}, {250, 71, 262, 87}},
                                              {{779, 320, 791, 336}, {105, 139, 117, 155}}}};
// Only the 10-pixel middle stretches, to 122; the ends keep their widths of 26 and 18.
const std::array<PlacedSprite, 3> ConditionPlate = {{{{968, 260, 994, 294}, {131, 2, 157, 36}},
                                                     {{994, 260, 1004, 294}, {157, 2, 279, 36}},
                                                     {{1004, 260, 1022, 294}, {279, 2, 297, 36}}}};
const PlacedSprite BarragePlate{{632, 260, 788, 302}, {137, 117, 293, 159}};
const std::array<KaRectF, 4> BarrageIcons = {
    {{959, 328, 991, 360}, {991, 328, 1023, 360}, {959, 360, 991, 392}, {991, 360, 1023, 392}}};
const KaRectF BarrageIconDestination{142, 121, 174, 153};
const KaRectF BarrageStockPip{848, 366, 870, 386};
const std::array<PlacedSprite, 2> SelectorButtons = {
    {{{128, 128, 188, 160}, {34, 171, 94, 203}}, {{188, 128, 248, 160}, {221, 171, 281, 203}}}};
// The second destination runs from 192 back to 178, so the same picture comes out mirrored.
// Putting its edges in order would turn the arrow round.
const std::array<PlacedSprite, 2> SelectorArrows = {
    {{{744, 302, 758, 316}, {121, 180, 135, 194}}, {{744, 302, 758, 316}, {192, 180, 178, 194}}}};
const KaRectF SelectorPrevious{89, 171, 121, 203}, SelectorNext{195, 171, 227, 203};
const PlacedSprite TacticIcon{{932, 260, 968, 296}, {299, 93, 335, 129}};
const std::array<PlacedSprite, 3> TacticPlate = {{{{969, 300, 979, 328}, {142, 129, 152, 157}},
                                                  {{979, 300, 989, 328}, {152, 129, 295, 157}},
                                                  {{989, 300, 1013, 328}, {295, 129, 319, 157}}}};
const std::array<KaRectF, 4> TacticSelectPlates = {
    {{81, 101, 228, 147}, {375, 101, 522, 147}, {81, 193, 228, 239}, {375, 193, 522, 239}}};
const KaRectF TacticSelectPlateSource{632, 320, 779, 366};
// Each set is a diamond in the order top, left, bottom, right. The second set's places are the
// first's moved 336 to the right: 599 becomes 935.
const std::array<std::array<PlacedSprite, 4>, 2> TacticButtons = {{
    {{{{0, 234, 54, 256}, {599, 104, 653, 126}},
      {{54, 234, 108, 256}, {482, 136, 536, 158}},
      {{108, 234, 162, 256}, {599, 168, 653, 190}},
      {{162, 234, 216, 256}, {716, 136, 770, 158}}}},
    {{{{632, 366, 686, 388}, {935, 104, 989, 126}},
      {{686, 366, 740, 388}, {818, 136, 872, 158}},
      {{740, 366, 794, 388}, {935, 168, 989, 190}},
      {{794, 366, 848, 388}, {1052, 136, 1106, 158}}}},
}};
const PlacedSprite TacticBar{{1016, 298, 1022, 328}, {146, 132, 310, 162}};
// The centres lie on a circle of radius 100 around (640, 360): north at (640, 260), north-east 71
// pixels off on both axes, at (711, 289).
const std::array<KaRectF, 8> Arrows = {{{624, 244, 656, 276},
                                        {695, 273, 727, 305},
                                        {724, 344, 756, 376},
                                        {695, 415, 727, 447},
                                        {624, 444, 656, 476},
                                        {553, 415, 585, 447},
                                        {524, 344, 556, 376},
                                        {553, 273, 585, 305}}};
// The angle is 0 for east and grows clockwise on the screen, 45 a step: direction d has (270 +
// 45d) mod 360, so south-west, 5, gives 495 - 360 = 135.
const std::array<float, 8> ArrowDegrees = {270, 315, 0, 45, 90, 135, 180, 225};
const KaRectF ArrowSource{0, 0, 32, 32};
const PlacedSprite DashMark{{730, 884, 800, 954}, {536, 273, 606, 343}};

} // namespace HudParts
