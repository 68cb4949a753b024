#pragma once
// Where the pocketbook's pictures lie in the seven sheets of "pocketbook.cat". The scene
// draws from these rectangles and the drawing tool paints the sheets to match.

#include <cstdint>

namespace pocketbook {

struct SheetRect {
    std::int32_t sheet;
    float left, top, right, bottom;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

enum Sheet : std::int32_t {
    kBackgroundSheet = 0, ///< the whole 1280 x 720 page
    kTabSheet = 1,        ///< 512 x 256: the four tab headers, plain and lit
    kDungeonSheet = 2,    ///< 512 x 1024: the title image of each of the 13 dungeons
    kPartsSheet = 3,      ///< 512 x 256: digits, slash, ranks, partner icons, lock
    kGroupSheet = 4,      ///< 1024 x 512: the thumbnails of the 11 event groups
    kEventSheet = 5,      ///< 512 x 1024: the titles of the 48 events
    kMovieSheet = 6,      ///< 1024 x 512: movie thumbnails and titles, statistics labels
    kSheetCount = 7,
};

inline constexpr std::int32_t kSheetSizes[kSheetCount][2] = {{1280, 720}, {512, 256}, {512, 1024}, {512, 256},
                                                              {1024, 512}, {512, 1024}, {1024, 512}};

inline constexpr std::int32_t kTabCount = 4, kDungeonCount = 13, kGroupCount = 11, kEventCount = 48,
                              kMovieCount = 4, kStatisticsLabels = 10;

inline constexpr SheetRect Tab(std::int32_t tab, bool lit)
{
    return {kTabSheet, lit ? 256.0f : 0.0f, tab * 64.0f, (lit ? 256.0f : 0.0f) + 240, tab * 64.0f + 56};
}
inline constexpr SheetRect DungeonTitle(std::int32_t dungeon)
{
    return {kDungeonSheet, 0, dungeon * 56.0f, 400, dungeon * 56.0f + 48};
}
inline constexpr SheetRect Digit(std::int32_t digit) { return {kPartsSheet, digit * 16.0f, 0, digit * 16.0f + 16, 24}; }
inline constexpr SheetRect Slash() { return {kPartsSheet, 160, 0, 176, 24}; }
/// Rank 1 to 5.
inline constexpr SheetRect Rank(std::int32_t rank) { return {kPartsSheet, (rank - 1) * 48.0f, 32, (rank - 1) * 48.0f + 48, 72}; }
/// By eFriendType.
inline constexpr SheetRect PartnerIcon(std::int32_t friendType)
{
    return {kPartsSheet, friendType * 48.0f, 80, friendType * 48.0f + 48, 128};
}
inline constexpr SheetRect Lock() { return {kPartsSheet, 0, 136, 96, 208}; }
inline constexpr SheetRect GroupThumbnail(std::int32_t group)
{
    return {kGroupSheet, (group % 5) * 192.0f, (group / 5) * 136.0f, (group % 5) * 192.0f + 176, (group / 5) * 136.0f + 120};
}
inline constexpr SheetRect EventTitle(std::int32_t event)
{
    return {kEventSheet, (event % 2) * 256.0f, (event / 2) * 40.0f, (event % 2) * 256.0f + 248, (event / 2) * 40.0f + 32};
}
inline constexpr SheetRect MovieThumbnail(std::int32_t movie) { return {kMovieSheet, movie * 256.0f, 0, movie * 256.0f + 240, 135}; }
inline constexpr SheetRect MovieTitle(std::int32_t movie) { return {kMovieSheet, movie * 256.0f, 144, movie * 256.0f + 240, 176}; }
/// 0 play time, 1 runs, 2 turns, 3 foes defeated, 4 falls, 5 bank, 6-9 Suwako, Kanako,
/// Reimu and Riduzi.
inline constexpr SheetRect StatisticsLabel(std::int32_t label)
{
    return {kMovieSheet, (label % 4) * 256.0f, 192 + (label / 4) * 40.0f, (label % 4) * 256.0f + 240, 192 + (label / 4) * 40.0f + 32};
}

} // namespace pocketbook
