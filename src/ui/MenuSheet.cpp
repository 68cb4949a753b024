/*
 * Fixes where each shared menu picture lies on the UI sheet: nine-part frames and rows are worked
 * out from a corner and a cell size, while icons, key pictures and digit strips are given
 * outright.
 */
#include "ui/MenuDrawing.h"

// The shared rectangles of the UI sheet (the sheet tool draws its pictures from these).

namespace {

// Cells run row by row at index row * 3 + column, so 4 is the centre. Cells(96, 75, 7) gives cell
// 4 as {103, 82, 110, 89}: one cell in from the corner, seven units wide and high.
constexpr NineSlice Cells(float left, float top, float cell)
{
    NineSlice set{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            set[static_cast<std::size_t>(row * 3 + column)] = {left + cell * float(column), top + cell * float(row),
                                                               left + cell * float(column + 1),
                                                               top + cell * float(row + 1)};
    return set;
}

} // namespace

namespace MenuSheet {
const NineSlice WindowBack = Cells(256, 72, 24);
const NineSlice WindowFrame = Cells(256, 0, 24);
const NineSlice Row = Cells(96, 75, 7);
const std::array<KaRectF, 4> ButtonIcons = {
    KaRectF{96, 128, 128, 160}, KaRectF{0, 128, 32, 160}, KaRectF{32, 128, 64, 160}, KaRectF{64, 128, 96, 160}};
const KaRectF PageKeys{64, 96, 96, 128};
const KaRectF TidyKey{128, 96, 188, 128};
const KaRectF RenameKey{188, 96, 248, 128};
const KaRectF PreviousPageKey{128, 128, 188, 160};
const KaRectF NextPageKey{188, 128, 248, 160};
const KaRectF CountSlash{779, 320, 791, 336};
const KaRectF BannerCap{322, 426, 404, 512};
const KaRectF BannerMiddle{404, 426, 405, 512};
const DigitSet SmallDigits{791, 320, 12, 16};
const DigitSet MediumDigits{779, 302, 14, 18};
const DigitSet LargeDigits{779, 336, 18, 26};
const DigitSet PanelDigits{802, 114, 15, 20};
} // namespace MenuSheet
