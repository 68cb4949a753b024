#include "engine/media/FittedText.h"

#include "engine/media/CBmpFont.h"
#include "platform/TextEncoding.h"

#include <algorithm>

namespace Kavra::FontLib {
namespace {

constexpr float kScaleStep = 0.05f;

float LineWidth(const CBmpFont& font, const std::string& line, float spacing, float scale)
{
    // The font adds the spacing after the last character too; the box need not hold it.
    const std::int32_t width = font.GetTextWidth(line.c_str(), 0);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); i += platform::IsCp932LeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1)
        ++characters;
    const float gaps = characters > 1 ? static_cast<float>(characters - 1) * spacing : 0;
    return (static_cast<float>(width) + gaps) * scale;
}

// Marks that never start a line (closing punctuation and brackets, small kana): a line break
// before one is moved back so that the character before it goes down with it.
constexpr char kNoLineStart[] = "、。，．」』）】〕！？ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";

std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    return platform::IsCp932LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

bool MayStartLine(std::string_view character)
{
    const std::string_view marks(kNoLineStart);
    for (std::size_t i = 0; i < marks.size(); i += CharacterLength(marks, i))
        if (marks.substr(i, CharacterLength(marks, i)) == character)
            return false;
    return true;
}

// The byte offsets at which the line's characters start.
std::vector<std::size_t> CharacterStarts(std::string_view line)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); i += CharacterLength(line, i))
        starts.push_back(i);
    return starts;
}

// Starts a new line with `character`, which did not fit on the last. A character that may not
// start a line takes the characters before it down with it, as few as it needs, while the
// line above keeps one; where none can go it stays on the line above, past the width.
void BreakBefore(std::vector<std::string>& lines, std::string_view character)
{
    std::string& above = lines.back();
    const std::vector<std::size_t> starts = CharacterStarts(above);
    std::size_t cut = starts.size();
    std::string_view first = character;
    while (!MayStartLine(first) && cut > 1) {
        --cut;
        first = std::string_view(above).substr(starts[cut], CharacterLength(above, starts[cut]));
    }
    if (!MayStartLine(first)) {
        above.append(character);
        return;
    }
    std::string below = above.substr(cut < starts.size() ? starts[cut] : above.size());
    below.append(character);
    above.resize(cut < starts.size() ? starts[cut] : above.size());
    lines.push_back(std::move(below));
}

// The text's lines at the scale, each broken where it would pass the width.
std::vector<std::string> Wrap(const CBmpFont& font, std::string_view text, float width, float spacing, float scale)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        const std::size_t length = CharacterLength(text, i);
        std::string candidate = lines.back();
        candidate.append(text.substr(i, length));
        if (!lines.back().empty() && LineWidth(font, candidate, spacing, scale) > width)
            BreakBefore(lines, text.substr(i, length));
        else
            lines.back() = std::move(candidate);
        i += length;
    }
    return lines;
}

} // namespace

FittedText FittedText::Fit(const CBmpFont& font, std::string_view text, float width, float height, float spacing,
                           float lineGap, float minScale)
{
    FittedText fitted;
    for (float scale = 1;; scale -= kScaleStep) {
        const bool last = scale - kScaleStep < minScale;
        fitted.scale = scale;
        fitted.lineAdvance = static_cast<float>(font.GetLineHeight()) * scale + lineGap;
        fitted.lines = Wrap(font, text, width, spacing, scale);
        if (last || (fitted.Height() - lineGap <= height && fitted.Width(font, spacing) <= width))
            return fitted;
    }
}

float FittedText::Width(const CBmpFont& font, float spacing) const
{
    float widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, LineWidth(font, line, spacing, scale));
    return widest;
}

void FittedText::Draw(CBmpFont& font, float x, float y, const float* colour, float spacing) const
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float position[2] = {x, y + lineAdvance * static_cast<float>(i)};
        font.DrawTextScaled(lines[i].c_str(), position, colour, scale, spacing * scale, 0);
    }
}

} // namespace Kavra::FontLib
