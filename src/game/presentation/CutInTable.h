#pragma once
// The six cut-ins: per cut-in its rows of sprite copies (one row of five trailing copies for
// the card cut-ins 0-4, three single rows for the alarm cut-in 5) and its background. Regions
// are texture indices inside the cut-in's bank entry: 0 the background sheet, 1.. the rows.

#include "game/commands/CCmdAnim.h"
#include "game/presentation/AnimPart.h"

#include <array>
#include <cstdint>

struct CutInRow {
    const CCmdAnim::Key* keys;
    std::int32_t keyCount;
    std::uint16_t width;
    std::uint16_t height;
    float pivotX;
    float pivotY;
    std::int32_t region;
    std::uint8_t mirrored;
};

struct CutInBackground {
    const CCmdAnim::Key* keys;
    std::int32_t keyCount;
    float pivotX;
    float pivotY;
    std::int32_t region;
    const AnimFrameKey* frameKey;
    std::uint8_t frameLoop;
};

struct CutInEntry {
    const CutInRow* rows;
    std::int32_t rowCount;
    std::int32_t lastColumn; ///< columns - 1
    float columnDelay;       ///< seconds between the start of one column's copy and the next
    float factor;
    const CutInBackground* background;
};

inline constexpr std::int32_t kCutInCount = 6;
/// The thief alarm's cut-in (drawn without trail or blends).
inline constexpr std::int32_t kAlarmCutInId = 5;

/// The table, indexed by cut-in id.
extern const std::array<CutInEntry, kCutInCount> CutInTable;
