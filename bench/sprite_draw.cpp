// Sprites per second through the sprite drawer into the off-screen frame, against a raw
// baseline that sends the same quads to the device as one buffer in one draw.

#include "support/BenchReport.h"

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaGraphics.h"
#include "support/OffscreenGraphics.h"
#include "engine/graphics/KaTexture.h"
#include "platform/gl/OffscreenGlWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

using namespace Kavra::Graphics;

namespace {

constexpr int kSprites = 10000;
constexpr int kRunLength = 250; // consecutive sprites sharing a blend mode
constexpr int kFrames = 10;
constexpr float kSize = 32;

struct Vertex {
    float x, y, z;
    std::uint32_t argb;
    float u, v;
};

KaRectF SpriteRect(int i)
{
    const float x = float((i * 37) % (1280 - 32)), y = float((i * 53) % (720 - 32));
    return {x, y, x + kSize, y + kSize};
}

std::vector<std::uint8_t> SpriteFile()
{
    // A 32 x 32 uncompressed DDS with a soft alpha gradient.
    std::vector<std::uint8_t> bytes(128, 0);
    auto put = [&](std::size_t at, std::uint32_t value) { std::memcpy(&bytes[at], &value, 4); };
    std::memcpy(bytes.data(), "DDS ", 4);
    put(4, 124), put(12, 32), put(16, 32), put(76, 32), put(80, 0x41), put(88, 32);
    put(92, 0xFF0000), put(96, 0xFF00), put(100, 0xFF), put(104, 0xFF000000);
    for (int i = 0; i < 32 * 32; ++i) {
        const std::uint32_t texel = std::uint32_t(128 + i % 128) << 24 | 0x80C0FF;
        bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&texel),
                     reinterpret_cast<const std::uint8_t*>(&texel) + 4);
    }
    return bytes;
}

// <chrono> does not build with the program's Shift-JIS literals; the monotonic clock does.
double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

int main()
{
    Kavra::Testing::OffscreenGraphics offscreen;
    if (!offscreen.Ready()) {
        std::fprintf(stderr, "no OpenGL device\n");
        return 1;
    }
    IKavraGraphics* graphics = offscreen.graphics;
    IKavraRenderer* renderer = offscreen.renderer;
    platform::gl::RenderDevice* device = graphics->GetDevice();
    IKavraSpriteDraw* drawer = renderer->GetSpriteDraw();
    IKavraTexture* sprite = nullptr;
    const auto file = SpriteFile();
    renderer->GetTextureManager()->CreateTextureFromMemory(&sprite, file.data(), file.size());

    auto drawFrame = [&] {
        renderer->Clear(kKaClearTarget | kKaClearDepth, 0xFF000000, 1.0f, 0);
        renderer->BeginScene();
        drawer->Begin();
        for (int i = 0; i < kSprites; ++i) {
            drawer->SetBlendMode((i / kRunLength) % 2 == 0 ? kKaBlendAlpha : kKaBlendAdditive);
            const KaRectF rect = SpriteRect(i);
            drawer->Draw(sprite, &rect, nullptr);
        }
        drawer->End();
        renderer->EndScene();
        device->Finish();
    };
    // The baseline: the same quads as one triangle list, one blend mode, one draw.
    std::vector<Vertex> quads;
    quads.reserve(std::size_t(kSprites) * 6);
    for (int i = 0; i < kSprites; ++i) {
        const KaRectF r = SpriteRect(i);
        const Vertex tl{r.left - 0.5f, r.top - 0.5f, 0, 0xFFFFFFFF, 0, 0};
        const Vertex tr{r.right - 0.5f, r.top - 0.5f, 0, 0xFFFFFFFF, 1, 0};
        const Vertex br{r.right - 0.5f, r.bottom - 0.5f, 0, 0xFFFFFFFF, 1, 1};
        const Vertex bl{r.left - 0.5f, r.bottom - 0.5f, 0, 0xFFFFFFFF, 0, 1};
        quads.insert(quads.end(), {tl, tr, br, tl, br, bl});
    }
    auto drawBaseline = [&] {
        renderer->Clear(kKaClearTarget | kKaClearDepth, 0xFF000000, 1.0f, 0);
        drawer->Begin();
        renderer->SetTexture(0, sprite);
        device->SetVertexFormat(platform::gl::kVertexPositionColorUv);
        device->DrawUserPrimitives(platform::gl::PrimitiveKind::TriangleList, kSprites * 2, quads.data(), sizeof(Vertex));
        drawer->End();
        device->Finish();
    };
    // Frames of the two kinds take turns, and each kind's fastest frame counts, so that
    // other load on the machine weighs on neither side.
    drawFrame();
    drawBaseline();
    double bestDrawer = 1e9, bestBaseline = 1e9;
    for (int frame = 0; frame < kFrames; ++frame) {
        double start = Now();
        drawFrame();
        bestDrawer = std::min(bestDrawer, Now() - start);
        start = Now();
        drawBaseline();
        bestBaseline = std::min(bestBaseline, Now() - start);
    }
    const double drawerRate = kSprites / bestDrawer;
    const double baselineRate = kSprites / bestBaseline;

    bench::Report("sprite_draw_drawer", drawerRate, "sprites/s");
    bench::Report("sprite_draw_baseline", baselineRate, "sprites/s");
    bench::ReportRatio("sprite_draw", drawerRate / baselineRate);

    sprite->Release();
    return 0;
}
