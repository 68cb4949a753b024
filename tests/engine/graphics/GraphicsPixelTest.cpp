// The whole 2D pipeline on Mesa's software rasteriser: what the renderer and the sprite
// drawer put into the off-screen frame, read back pixel by pixel.

#include "ScratchDirectory.h"
#include "support/OffscreenGraphics.h"
#include "TestPictures.h"

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaTexture.h"
#include "engine/graphics/KaTextureManager.h"
#include "engine/thread/WorkerThreadPool.h"
#include "platform/gl/OffscreenGlWindow.h"
#include "platform/picture/PictureCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace Kavra::Graphics {
namespace {

using platform::picture::Picture;

// Each test draws one frame through the sprite drawer and compares single pixels with colours
// worked out by hand. SetUp takes the graphics object, renderer, drawer and texture manager from
// the off-screen helper. Drawing then goes between BeginFrame, which clears and opens the scene
// and the drawer, and EndFrame, which closes both and reads the frame. Textures come from small
// DDS files built in memory, and a test releases those it makes. Tests of screenshots, copies,
// presenting and device loss carry on from a finished frame.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The helper object is a member, so each test starts with its own device and no state passes from
// one test to the next.
class GraphicsPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here returns before the pointers below are copied, and the test body is
        // then not run.
        ASSERT_TRUE(offscreen.Ready());
        graphics = offscreen.graphics;
        renderer = offscreen.renderer;
        drawer = renderer->GetSpriteDraw();
        manager = renderer->GetTextureManager();
    }

    // The drawer is begun inside the scene, and EndFrame undoes the two in the opposite order. The
    // ASSERT macros return only from this helper, so a failure here is recorded but the calling
    // test goes on.
    void BeginFrame(std::uint32_t clearColor = 0xFF000000)
    {
        ASSERT_EQ(renderer->Clear(kKaClearTarget | kKaClearDepth, clearColor, 1.0f, 0), kKaOk);
        ASSERT_EQ(renderer->BeginScene(), kKaOk);
        ASSERT_EQ(drawer->Begin(), kKaOk);
    }

    // Both passes are closed before the read, so that the picture holds everything drawn. The
    // check is an EXPECT because ASSERT can't be used in a function that returns a value.
    Picture EndFrame()
    {
        drawer->End();
        renderer->EndScene();
        Picture frame;
        EXPECT_TRUE(offscreen.ReadFrame(frame));
        return frame;
    }

    // Gives 0xRRGGBB and drops alpha. Pixel (1, 1) of a picture 1280 wide starts at byte (1 * 1280
    // + 1) * 4 = 5124. The picture's own width is used, so padded pictures work too. Coordinates
    // aren't checked and must lie inside the picture.
    static std::uint32_t Rgb(const Picture& picture, std::uint32_t x, std::uint32_t y)
    {
        const std::uint8_t* p = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }

    // The pixels are 0xAARRGGBB values, row by row. The caller owns the returned reference and
    // must release it.
    IKavraTexture* MakeTexture(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb)
    {
        const auto file = Testing::MakeDdsFile(width, height, argb);
        IKavraTexture* texture = nullptr;
        EXPECT_EQ(manager->CreateTextureFromMemory(&texture, file.data(), file.size()), kKaOk);
        return texture;
    }

    ::Kavra::Testing::OffscreenGraphics offscreen;
    // These four belong to the off-screen helper or its renderer, so the fixture doesn't release
    // them.
    IKavraGraphics* graphics = nullptr;
    IKavraRenderer* renderer = nullptr;
    IKavraSpriteDraw* drawer = nullptr;
    IKavraTextureManager* manager = nullptr;
};

TEST_F(GraphicsPixelTest, TwoByTwoTextureLoadedOnAWorkerCoversExactlyItsPixels)
{
    // Decoded on a pool worker; the upload waits for this (drawing) thread.
    struct LoadJob final : Delegator {
        IKavraTextureManager* manager;
        IKavraTexture** texture;
        void Run() override
        {
            // The file bytes live only until Run returns, but the upload comes later on another
            // thread, so the texture can't depend on this buffer. The result code is dropped here,
            // and the null check after the wait stands in for it.
            const auto file = Testing::MakeDdsFile(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
            manager->CreateTextureFromMemory(texture, file.data(), file.size());
        }
    };
    IKavraTexture* texture = nullptr;
    WorkerThreadPool::Create();
    auto* job = new LoadJob();
    job->manager = manager;
    // The job writes through a pointer to this function's local variable, so the function must not
    // go on before the job is done.
    job->texture = &texture;
    WorkerThreadPool::Post(job);
    // Waiting comes before Destroy and before the first look at the texture; without it, the main
    // thread could read the pointer while the worker is still writing it.
    WorkerThreadPool::WaitIdle();
    WorkerThreadPool::Destroy();
    ASSERT_NE(texture, nullptr);
    // Loading has succeeded, yet nothing is uploaded, because the worker isn't the drawing thread.
    // The Draw below must therefore work from this unready state.
    EXPECT_FALSE(KaHolderOf(texture)->GetTexture()->IsReady());
    BeginFrame();
    const KaRectF destination{10, 10, 12, 12};
    drawer->Draw(texture, &destination, nullptr);
    const Picture frame = EndFrame();
    const std::uint32_t expected[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};
    // The 6 x 6 window leaves two pixels around the 2 x 2 texture on each side, so a shift by one
    // pixel or a filtered edge shows up.
    for (std::uint32_t y = 8; y < 14; ++y)
        for (std::uint32_t x = 8; x < 14; ++x) {
            const bool inside = x >= 10 && x < 12 && y >= 10 && y < 12;
            // The conditional reads the table only for inside pixels. Outside them, x - 10 would
            // wrap round, as the coordinates are unsigned.
            EXPECT_EQ(Rgb(frame, x, y), inside ? expected[y - 10][x - 10] : kBlack) << x << "," << y;
        }
    texture->Release();
}

TEST_F(GraphicsPixelTest, EachBlendModeGivesItsFormula)
{
    // Destination (0.25, 0.5, 0.75), source (1, 0.5, 0) with alpha 0.5.
    const std::uint32_t destination = 0xFF4080BF;
    const float source[4] = {1.0f, 0.5f, 0.0f, 0.5f};
    const double d[3] = {64 / 255.0, 128 / 255.0, 191 / 255.0};
    // The 0.5 of the source counts as 127, since 0.5 * 255 = 127.5 is cut down, and alpha is
    // treated the same way below.
    const double s[3] = {1.0, 127 / 255.0, 0.0};
    const double a = 127 / 255.0;
    // Expected red, with s = 1, d = 64/255 and a = 127/255: opaque gives 255, alpha about 159,
    // additive 127 + 64 = 191, and screen 255. Opaque and screen take no account of alpha.
    const struct {
        std::uint32_t mode;
        double (*formula)(double s, double d, double a);
    } cases[] = {
        {kKaBlendOpaque, [](double s, double, double) { return s; }},
        {kKaBlendAlpha, [](double s, double d, double a) { return s * a + d * (1 - a); }},
        {kKaBlendAdditive, [](double s, double d, double a) { return std::min(1.0, s * a + d); }},
        {kKaBlendScreen, [](double s, double d, double) { return std::min(1.0, s * (1 - d) + d); }},
    };
    for (const auto& c : cases) {
        BeginFrame(destination);
        // The mode is set after BeginFrame, inside the drawer's pass, and again for each case, so
        // no case relies on the one before.
        drawer->SetBlendMode(c.mode);
        const KaRectF rect{0, 0, 4, 4};
        ASSERT_EQ(drawer->FillRect(source, &rect), kKaOk);
        const Picture frame = EndFrame();
        const std::uint32_t pixel = Rgb(frame, 1, 1);
        for (int channel = 0; channel < 3; ++channel) {
            // Channel 0 shifts by 16 for red, 1 by 8 for green and 2 by 0 for blue, matching the
            // order of s and d.
            const double got = ((pixel >> (16 - 8 * channel)) & 0xFF) / 255.0;
            // The tolerance of 2.5 steps out of 255 leaves room for rounding in the colour
            // conversion and in the blending.
            EXPECT_NEAR(got, c.formula(s[channel], d[channel], a), 2.5 / 255) << "mode " << c.mode << " channel " << channel;
        }
    }
}

TEST_F(GraphicsPixelTest, RotatedAndTransformedQuadsLandWhereTheirCornersSay)
{
    IKavraTexture* white = MakeTexture(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFF));
    drawer->Begin();
    drawer->End();
    renderer->SetTextureFilter(0, kKaFilterPoint);

    BeginFrame();
    // 40 x 20 about its centre (120, 110) by a quarter turn: 20 wide, 40 high.
    const KaRectF wide{100, 100, 140, 120};
    // Turned about its centre, the rectangle spans x 110 to 130 and y 90 to 130. The four probes
    // below each tell the turned shape from the unturned one or test its left or right edge.
    drawer->DrawRotated(white, &wide, nullptr, float(M_PI / 2));
    Picture frame = EndFrame();
    EXPECT_EQ(Rgb(frame, 120, 92), kWhite);  // above the unturned rectangle
    EXPECT_EQ(Rgb(frame, 102, 110), kBlack); // inside the unturned one, outside the turned one
    EXPECT_EQ(Rgb(frame, 110, 110), kWhite);
    EXPECT_EQ(Rgb(frame, 131, 110), kBlack);

    BeginFrame();
    // Pivot (1, 1) of the 2 x 2 source, scaled by 10, placed at (200, 200): corners at
    // 190.5 and 210.5, so pixels 191 to 210 are covered.
    drawer->DrawTransformed(white, 200, 200, 0, 0, 2, 2, 1, 1, 10, 10, 0);
    frame = EndFrame();
    // Probes sit on both sides of the edges: 190 is out and 191 in, 210 is in and 211 out. That
    // makes 20 pixels, the 2 source pixels times 10.
    EXPECT_EQ(Rgb(frame, 190, 200), kBlack);
    EXPECT_EQ(Rgb(frame, 191, 191), kWhite);
    EXPECT_EQ(Rgb(frame, 210, 210), kWhite);
    EXPECT_EQ(Rgb(frame, 211, 200), kBlack);
    EXPECT_EQ(Rgb(frame, 200, 211), kBlack);
    white->Release();
}

// A 2 x 2 magenta 24-bit BMP file.
void WriteMagentaBmp(const std::filesystem::path& path)
{
    // 54 bytes of headers (14 for the file, 40 for the picture) and two rows of 8 bytes. Fields
    // not written below stay zero, which for the compression field means plain pixels.
    std::vector<std::uint8_t> bytes(54 + 16, 0);
    // Writes the value low byte first, as BMP requires: put(10, 54, 4) stores 54, 0, 0, 0 from
    // byte 10 on.
    auto put = [&](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = std::uint8_t(value >> (8 * i));
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put(2, std::uint32_t(bytes.size()), 4);
    // From here on: where the pixels start, the size of the picture header, width, height, one
    // plane and 24 bits per pixel.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 2; ++x) {
            const std::size_t at = 54 + row * 8 + x * 3; // rows padded to 8 bytes
            // BMP keeps a pixel as blue, green, red.
            bytes[at] = 0xFF, bytes[at + 1] = 0, bytes[at + 2] = 0xFF;
        }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be loaded as soon as the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST_F(GraphicsPixelTest, MissingPictureShowsTheFallbackAndFailsWithoutIt)
{
    Testing::ScratchDirectory scratch;
    // A marker that is never dereferenced. It proves that a failed call leaves the out pointer as
    // it was, which a null start value couldn't show.
    IKavraTexture* texture = reinterpret_cast<IKavraTexture*>(0x1);
    EXPECT_EQ(manager->CreateTexture(&texture, "missing.png"), kKaFailed);
    EXPECT_EQ(texture, reinterpret_cast<IKavraTexture*>(0x1));

    WriteMagentaBmp(scratch.Path() / kKaNoImageFile);
    texture = nullptr;
    // The same name now succeeds with the fallback's pixels, so the earlier failure wasn't
    // remembered. The texture still carries the name that was asked for, not that of the fallback.
    ASSERT_EQ(manager->CreateTexture(&texture, "missing.png"), kKaOk);
    EXPECT_EQ(texture->GetWidth(), 2u);
    EXPECT_EQ(std::string(texture->GetName()), (scratch.Path() / "missing.png").string());
    const std::uint8_t garbage[] = {'n', 'o', 't', 0};
    // Bad bytes in memory fail even though the fallback file is there. The texture pointer must
    // survive this call, since it is drawn and released below.
    EXPECT_EQ(manager->CreateTextureFromMemory(&texture, garbage, sizeof garbage), kKaFailed);

    BeginFrame();
    const KaRectF destination{0, 0, 2, 2};
    drawer->Draw(texture, &destination, nullptr);
    const Picture frame = EndFrame();
    EXPECT_EQ(Rgb(frame, 1, 1), 0xFF00FFu);
    texture->Release();
}

TEST_F(GraphicsPixelTest, ScreenshotsOfTheFrameRoundTrip)
{
    Testing::ScratchDirectory scratch;
    BeginFrame();
    const float red[4] = {1, 0, 0, 1};
    const KaRectF rect{0, 0, 640, 360};
    drawer->FillRect(red, &rect);
    const Picture frame = EndFrame();

    const std::string png = (scratch.Path() / "shot.png").string();
    ASSERT_EQ(manager->SaveToFile(renderer->GetRenderTarget(), png.c_str(), kKaImagePng), kKaOk);
    const auto loaded = platform::picture::LoadPictureFile(png);
    ASSERT_TRUE(loaded);
    // 1280 is above 1024, so the width grows to 2048. The frame keeps its place at the top left,
    // and the same coordinates can be compared in both pictures.
    EXPECT_EQ(loaded->width, 2048u); // padded to powers of two when read back
    // Steps of 7 and 13 sample 103 rows of 99 pixels, on both sides of the red rectangle's edges.
    // ASSERT stops at the first difference instead of reporting thousands.
    for (std::uint32_t y = 0; y < 720; y += 7)
        for (std::uint32_t x = 0; x < 1280; x += 13)
            ASSERT_EQ(Rgb(*loaded, x, y), Rgb(frame, x, y)) << x << "," << y;

    const std::string jpeg = (scratch.Path() / "shot.jpg").string();
    // JPEG loses detail, so only the result code is checked. The two calls after it cover a null
    // texture and a directory that doesn't exist.
    EXPECT_EQ(manager->SaveToFile(renderer->GetRenderTarget(), jpeg.c_str(), kKaImageJpeg), kKaOk);
    EXPECT_EQ(manager->SaveToFile(nullptr, jpeg.c_str(), kKaImageJpeg), kKaInvalidArgument);
    EXPECT_EQ(manager->SaveToFile(renderer->GetRenderTarget(), (scratch.Path() / "no" / "a.png").c_str(), kKaImagePng),
              kKaFailed);
}

TEST_F(GraphicsPixelTest, RenderTargetCopiesTheFramesPicture)
{
    BeginFrame();
    const float green[4] = {0, 1, 0, 1};
    // Exactly one pixel, (5, 5). Its black neighbour at (6, 5) shows that the copy is neither
    // shifted nor scaled.
    const KaRectF rect{5, 5, 6, 6};
    drawer->FillRect(green, &rect);
    EndFrame();
    IKavraTexture* copy = nullptr;
    ASSERT_EQ(manager->CreateRenderTarget(&copy, 1280, 720, 0), kKaOk);
    ASSERT_EQ(manager->CopyRenderTarget(copy, renderer->GetRenderTarget()), kKaOk);
    Picture picture;
    ASSERT_TRUE(graphics->GetDevice()->ReadPixels(*KaHolderOf(copy)->GetTexture(), picture));
    EXPECT_EQ(Rgb(picture, 5, 5), 0x00FF00u);
    EXPECT_EQ(Rgb(picture, 6, 5), kBlack);
    IKavraTexture* image = MakeTexture(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFF));
    EXPECT_EQ(manager->CopyRenderTarget(image, copy), kKaFailed); // not a default-pool texture
    image->Release();
    copy->Release();
}

TEST_F(GraphicsPixelTest, PixelShaderSeesItsConstantsAndTheTexturesOfThreeStages)
{
    std::shared_ptr<platform::gl::DeviceShader> shader;
    EXPECT_EQ(renderer->CreatePixelShader("void main() { undefined(); }", &shader), kKaFailed);
    ASSERT_EQ(renderer->CreatePixelShader(
                  "void main() { fragColor = vec4(c[1].r, texture(s2, vUv).g, texture(s0, vUv).b, 1.0); }", &shader),
              kKaOk);
    IKavraTexture* blue = MakeTexture(2, 2, std::vector<std::uint32_t>(4, 0xFF0000FF));
    IKavraTexture* green = MakeTexture(2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00));
    BeginFrame();
    // Two registers of four floats each: c[1].r is constants[4], which is 1.
    const float constants[8] = {0, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_EQ(renderer->SetPixelShaderConstantF(0, constants, 2), kKaOk);
    // Two registers from 31 would also need register 32, which is out of range, so the whole call
    // is refused.
    EXPECT_EQ(renderer->SetPixelShaderConstantF(31, constants, 2), kKaFailed);
    ASSERT_EQ(renderer->SetPixelShader(shader.get()), kKaOk);
    // Stage 2 is bound directly on the renderer, while the drawer puts its own texture in stage 0.
    // Drawing must leave stage 2 alone for the shader to see green there.
    renderer->SetTexture(2, green);
    const KaRectF rect{0, 0, 4, 4};
    drawer->Draw(blue, &rect, nullptr);
    // Shader and texture change between two draws of one pass. The first rectangle must keep the
    // shader's result although the pass ends only later.
    renderer->SetPixelShader(nullptr);
    renderer->SetTexture(2, nullptr);
    const KaRectF second{8, 0, 12, 4};
    drawer->Draw(blue, &second, nullptr);
    const Picture frame = EndFrame();
    EXPECT_EQ(Rgb(frame, 1, 1), 0xFFFFFFu); // red from c[1], green from stage 2, blue from stage 0
    EXPECT_EQ(Rgb(frame, 9, 1), 0x0000FFu); // the built-in stages again
    blue->Release();
    green->Release();
}

TEST_F(GraphicsPixelTest, PresentPutsTheFrameIntoTheDestinationOfTheBackBuffer)
{
    BeginFrame(0xFFFF0000);
    EndFrame();
    const KaRectF source{0, 0, 1280, 720};
    // The frame is squeezed to half its height, into rows 180 to 539. Rows 179 and 540 just
    // outside must stay black.
    const KaRectF destination{0, 180, 1280, 540};
    ASSERT_EQ(renderer->Present(&source, &destination), kKaOk);
    Picture backBuffer;
    ASSERT_TRUE(graphics->GetDevice()->ReadBackBuffer(backBuffer));
    EXPECT_EQ(Rgb(backBuffer, 640, 179), kBlack);
    EXPECT_EQ(Rgb(backBuffer, 640, 180), 0xFF0000u);
    EXPECT_EQ(Rgb(backBuffer, 640, 539), 0xFF0000u);
    EXPECT_EQ(Rgb(backBuffer, 640, 540), kBlack);
}

TEST_F(GraphicsPixelTest, ResetToAnotherBackBufferKeepsDrawingIntoALogicalFrame)
{
    graphics->GetDevice()->SimulateDeviceLoss();
    // After the loss, presenting and beginning a scene both fail until RestoreDevice has
    // succeeded.
    EXPECT_EQ(renderer->Present(nullptr, nullptr), kKaFailed);
    EXPECT_EQ(renderer->BeginScene(), kKaFailed);
    // A copy of the current settings, so that only the back buffer's size changes and the logical
    // size stays 1280 x 720.
    KaGraphicsSettings settings = *renderer->GetSettings();
    settings.backBufferWidth = 1920;
    settings.backBufferHeight = 1080;
    ASSERT_EQ(renderer->RestoreDevice(&settings), kKaOk);
    EXPECT_EQ(renderer->GetRenderTarget()->GetWidth(), 1280u);
    // Uses the drawer fetched in SetUp, which therefore has to stay usable across the restore.
    BeginFrame();
    const float white[4] = {1, 1, 1, 1};
    // A null rectangle fills the whole target, so even the last pixel (1279, 719) is white.
    drawer->FillRect(white, nullptr);
    const Picture frame = EndFrame();
    EXPECT_EQ(Rgb(frame, 1279, 719), kWhite);
    const KaRectF destination{0, 0, 1920, 1080};
    // A null source stands for the whole frame. It is enlarged 1.5 times, and the last pixel of
    // the larger back buffer, (1919, 1079), must be covered.
    EXPECT_EQ(renderer->Present(nullptr, &destination), kKaOk);
    Picture backBuffer;
    ASSERT_TRUE(graphics->GetDevice()->ReadBackBuffer(backBuffer));
    EXPECT_EQ(backBuffer.width, 1920u);
    EXPECT_EQ(Rgb(backBuffer, 1919, 1079), kWhite);
}

} // namespace
} // namespace Kavra::Graphics
