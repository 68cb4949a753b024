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
        const std::size_t length = platform::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        std::string candidate = lines.back();
        candidate.append(text.substr(i, length));
        if (!lines.back().empty() && LineWidth(font, candidate, spacing, scale) > width)
            lines.emplace_back(text.substr(i, length));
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
