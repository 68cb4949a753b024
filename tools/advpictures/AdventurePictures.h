#pragma once
// The pictures of "adventure.cat", drawn from their entry numbers alone: 0..29 backgrounds,
// 30..135 free images, 136..165 transition rules, 166..259 portrait bodies and face sheets
// as the portrait definitions place them.

#include "advpictures/Canvas.h"

#include <string>

namespace advpictures {

inline constexpr int kAdventureEntries = 260;
inline constexpr int kFirstImage = 30;
inline constexpr int kFirstRule = 136;
inline constexpr int kFirstPortrait = 166;

/// The picture of the entry (0..259); throws std::out_of_range for any other.
Canvas DrawAdventurePicture(int entry);
/// The entry's file name in the archive, e.g. "bg07.png" or "face_c03_p1.png".
std::string AdventureEntryName(int entry);
/// Images whose id has this remainder modulo 10 are frame strips of four 64 x 64 cells.
inline constexpr int kStripRemainder = 9;

} // namespace advpictures
