#pragma once
// Where the held item's glint lies in the interface texture set (the common bank's entry 0):
// a texture of its own, since the glint's columns on texture 0 are the story windows' frames.
// The glint of the item's left half is column 8 of 32-pixel squares, of its right half column 9.

#include <cstdint>

inline constexpr std::int32_t kGlintTexture = 8;
inline constexpr float kGlintSize = 32, kGlintFirstColumn = 8;
