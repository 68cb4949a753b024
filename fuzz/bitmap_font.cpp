// Loads any bytes as a bitmap font's archive, as the font bank does, and lays out and draws
// text with it: every glyph lookup, page number and metric comes from the input. The page
// textures are the tests' fakes (the picture targets fuzz the decoding of pages). Nothing may
// crash, leak or read out of bounds.

#include "engine/media/CBmpFont.h"
#include "support/FakeRenderer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    static Kavra::Testing::FakeRenderer* renderer = new Kavra::Testing::FakeRenderer;
    renderer->drawer->draws.clear();

    Kavra::FontLib::CBmpFont font;
    font.SetRenderer(renderer);
    if (!font.Load(data, std::uint32_t(size)))
        return 0;
    // ASCII, a half-width kana, a two-byte character, a line feed and a lone lead byte.
    const char text[] = "Ag 1\xB1\x82\xA0\nz\x82";
    const float position[2] = {10, 20}, colour[4] = {1, 1, 1, 1};
    font.GetTextWidth(text, 1);
    font.DrawText(text, position, colour, sizeof text, 1.0f);
    font.DrawTextScaled(text, position, colour, 1.5f, 0.0f, 2.0f);
    font.DrawNumber(-2147483647 - 1, position, colour, 0.0f);
    font.DrawNumberRightAligned(1234567, position, colour, 0.0f);
    font.ReleasePages();
    font.LoadPages(data, std::uint32_t(size));
    font.Unload();
    return 0;
}
