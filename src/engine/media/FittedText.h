#pragma once
// A text laid out to stay inside a box: its own line breaks kept, a line wider than the box
// broken between characters, and the whole drawn smaller when its lines are still too tall
// (or a single word too wide) at full size. Texts are Shift-JIS.

#include <string>
#include <string_view>
#include <vector>

namespace Kavra::FontLib {

class CBmpFont;

struct FittedText {
    std::vector<std::string> lines;
    float scale = 1;
    float lineAdvance = 0; ///< pixels from one line's top to the next, at the scale

    /// The text laid out in width x height with the font, the letter spacing and the extra
    /// gap between lines; the scale goes no lower than minScale (the text may then overflow).
    static FittedText Fit(const CBmpFont& font, std::string_view text, float width, float height, float spacing,
                          float lineGap = 0, float minScale = 0.5f);
    /// Draws the lines from (x, y) in the colour, the spacing scaled with the text.
    void Draw(CBmpFont& font, float x, float y, const float* colour, float spacing) const;
    /// The widest line's width and the lines' height, at the scale.
    float Width(const CBmpFont& font, float spacing) const;
    float Height() const { return lineAdvance * static_cast<float>(lines.size()); }
};

} // namespace Kavra::FontLib
