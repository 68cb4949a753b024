#pragma once
// The pictures of a special row drawn on one page of a character's sheets (page p holds the
// pictures 36 p to 36 p + 35), named by their cells on that page.

#include "game/actors/MotionTable.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace PageCells {

/// The pictures of the cells, in order, on the page.
inline std::vector<std::int32_t> Of(std::int32_t page, std::initializer_list<std::int32_t> cells)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t cell : cells)
        pictures.push_back(page * kPicturesPerTexture + cell);
    return pictures;
}

/// The pictures of `count` cells from `first` on, in order, on the page.
inline std::vector<std::int32_t> Run(std::int32_t page, std::int32_t first, std::int32_t count)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t cell = first; cell < first + count; ++cell)
        pictures.push_back(page * kPicturesPerTexture + cell);
    return pictures;
}

} // namespace PageCells
