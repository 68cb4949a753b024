// The game's largest font (30 px, every character group, 1024 px pages): how long loading it
// takes, and how fast text is measured and laid out once it is loaded.

#include "support/BenchReport.h"

#include "bmfont/BmFontBuilder.h"
#include "bmfont/Cp932CharacterSet.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/KaGraphics.h"
#include "support/OffscreenGraphics.h"
#include "engine/media/CBmpFont.h"
#include "platform/gl/OffscreenGlWindow.h"

#include <cstdio>
#include <string>
#include <time.h>

namespace {

using namespace Kavra::Graphics;
using Kavra::FontLib::CBmpFont;

// <chrono> cannot be compiled with Shift-JIS narrow literals.
double NowSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// A long line of mixed kana, kanji, ASCII and spaces, in Shift-JIS.
std::string SampleText()
{
    std::string text;
    while (text.size() < 20000)
        text += "迷宮の奥で勇者は古い地図を広げた。 Floor 12 の扉は　まだ閉ざされている。";
    return text;
}

} // namespace

int main()
{
    Kavra::Testing::OffscreenGraphics offscreen;
    if (!offscreen.Ready()) {
        std::fprintf(stderr, "bitmap_font: no graphics device\n");
        return 1;
    }
    IKavraGraphics* graphics = offscreen.graphics;
    IKavraRenderer* renderer = offscreen.renderer;

    bmfont::BmFontOptions options;
    options.pixelSize = 30;
    options.pageSide = 1024;
    options.ids = bmfont::Cp932Characters(bmfont::kAllGroups);
    const std::vector<std::uint8_t> bytes = bmfont::BuildFontArchive(options);

    CBmpFont font;
    font.SetRenderer(renderer);
    constexpr int kLoads = 5;
    double start = NowSeconds();
    for (int i = 0; i < kLoads; ++i)
        font.Load(bytes.data(), std::uint32_t(bytes.size()));
    const double loadMs = (NowSeconds() - start) / kLoads * 1000.0;

    const std::string text = SampleText();
    constexpr int kPasses = 200;
    std::int64_t width = 0;
    start = NowSeconds();
    for (int i = 0; i < kPasses; ++i)
        width += font.GetTextWidth(text.c_str(), 0);
    const double measureRate = double(text.size()) * kPasses / (NowSeconds() - start);

    // Laying out and queueing the sprites of a screenful of text per call, drawn off screen.
    const std::string screen = text.substr(0, 400);
    const float white[4] = {1, 1, 1, 1};
    const float position[2] = {0, 0};
    IKavraSpriteDraw* drawer = renderer->GetSpriteDraw();
    constexpr int kFrames = 200;
    start = NowSeconds();
    for (int i = 0; i < kFrames; ++i) {
        renderer->BeginScene();
        drawer->Begin();
        font.DrawText(screen.c_str(), position, white, 0xFFFFFFFFu, 0.0f);
        drawer->End();
        renderer->EndScene();
    }
    graphics->GetDevice()->Finish();
    const double drawRate = double(screen.size()) * kFrames / (NowSeconds() - start);

    std::printf("bitmap_font: %zu-byte font, %d pages, checksum %lld\n", bytes.size(), int(font.GetPageCount()),
                static_cast<long long>(width));
    bench::Report("bitmap_font_load", loadMs, "ms");
    bench::Report("bitmap_font_measure", measureRate / 1e6, "MB/s");
    bench::Report("bitmap_font_draw", drawRate / 1e3, "kB/s");

    font.Unload();
    return 0;
}
