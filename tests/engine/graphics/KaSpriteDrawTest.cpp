// The sprite drawer on the recording device: colour conversion, which mode states are
// sent and when, and where the quads' corners go.

#include "RecordingGraphicsFixture.h"
#include "TestPictures.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/graphics/KaSpriteDraw.h"

#include <cmath>

namespace Kavra::Graphics::Testing {
namespace {

// Each channel is multiplied by 255, truncated towards zero and cut to its low 8 bits, without
// clamping. So 1.5 gives 382, and 382 - 256 = 126 = 0x7E; 0.999 gives 254.7, which becomes 0xFE.
// The input order is red, green, blue, alpha.
TEST(KaColorToArgbTest, ChannelsAreTruncatedAndWrapped)
{
    const struct {
        float color[4];
        std::uint32_t argb;
    } cases[] = {
        {{1, 1, 1, 1}, 0xFFFFFFFF},
        {{1.5f, 0, 0, 1}, 0xFF7E0000},    // 382 wraps to 126
        {{0, -0.5f, 0, 1}, 0xFF008100},   // -127 keeps its low byte
        {{0.999f, 0.5f, 0.0039f, 0}, 0x00FE7F00},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KaColorToArgb(c.color), c.argb);
}

// Adds the sprite drawer and a white 4x2 texture to the recording device. The drawer is borrowed
// from the renderer, while the texture is the test's own reference.
class SpriteDrawTest : public RecordingGraphicsFixture {
protected:
    void SetUp() override
    {
        // Has to come first, because it makes the renderer used below.
        RecordingGraphicsFixture::SetUp();
        drawer = renderer->GetSpriteDraw();
        const auto file = MakeDdsFile(4, 2, std::vector<std::uint32_t>(8, 0xFFFFFFFF));
        ASSERT_EQ(renderer->GetTextureManager()->CreateTextureFromMemory(&texture, file.data(), file.size()), kKaOk);
    }
    void TearDown() override
    {
        // Given back while the renderer still exists; the base class shuts that down next.
        texture->Release();
        RecordingGraphicsFixture::TearDown();
    }

    std::size_t Count(const std::string& prefix) const { return device->Entries(prefix).size(); }

    // Corner i of the last textured quad.
    std::pair<float, float> Corner(int i) const
    {
        // Textured vertices take six floats, the first two being x and y.
        return {device->lastVertices[i * 6], device->lastVertices[i * 6 + 1]};
    }

    IKavraSpriteDraw* drawer = nullptr;
    IKavraTexture* texture = nullptr;
};

TEST_F(SpriteDrawTest, ModeStatesAreSentOncePerChangeAndAgainEachPass)
{
    ASSERT_EQ(drawer->Begin(), kKaOk);
    // Passes do not nest: a second Begin before End is refused.
    EXPECT_EQ(drawer->Begin(), kKaFailed);
    device->log.clear();
    drawer->SetBlendMode(kKaBlendAdditive);
    drawer->Draw(texture, nullptr, nullptr);
    drawer->SetBlendMode(kKaBlendAdditive);
    drawer->Draw(texture, nullptr, nullptr);
    // Setting the same mode again sends nothing, so two draws share one change.
    EXPECT_EQ(device->Entries("DestBlend"), std::vector<std::string>{"DestBlend=2"});
    drawer->End();
    drawer->Begin();
    // The log still holds the additive entry from the first pass. Nothing has been drawn since, so
    // Begin itself sent the second one.
    EXPECT_EQ(Count("DestBlend"), 2u); // the new pass sends the (reset) alpha mode
    drawer->End();
}

TEST_F(SpriteDrawTest, GradientForcesAlphaModeAndTheNextDrawRestoresTheRequestedOne)
{
    drawer->Begin();
    drawer->SetBlendMode(kKaBlendAdditive);
    drawer->Draw(texture, nullptr, nullptr);
    device->log.clear();
    const float white[4] = {1, 1, 1, 1};
    const KaRectF rect{0, 0, 10, 10};
    ASSERT_EQ(drawer->FillRectGradient(&rect, white, white, white, white), kKaOk);
    EXPECT_EQ(device->Entries("DestBlend"), std::vector<std::string>{"DestBlend=6"});
    // The requested mode is kept apart from the one last sent. The gradient changes what the
    // device has, not what the caller asked for, and the next draw notices the difference and
    // sends additive again.
    EXPECT_EQ(drawer->GetBlendMode(), std::uint32_t(kKaBlendAdditive));
    drawer->Draw(texture, nullptr, nullptr);
    EXPECT_EQ(device->Entries("DestBlend").back(), "DestBlend=2");
    drawer->End();
}

TEST_F(SpriteDrawTest, EachBlendModeSendsItsStatesInItsOrder)
{
    const struct {
        std::uint32_t mode;
        std::vector<std::string> states;
    } cases[] = {
        {kKaBlendOpaque, {"AlphaBlend=0", "SrcBlend=2", "DestBlend=1"}},
        {kKaBlendAlpha, {"AlphaBlend=1", "SrcBlend=5", "DestBlend=6", "Stage0.AlphaOp=4", "Stage0.AlphaArg1=2",
                         "Stage0.AlphaArg2=0"}},
        {kKaBlendScreen, {"AlphaBlend=1", "DestBlend=2", "SrcBlend=10", "Stage0.AlphaOp=4", "Stage0.AlphaArg1=2",
                          "Stage0.AlphaArg2=0"}},
        {9, {}},
    };
    drawer->Begin();
    for (const auto& c : cases) {
        // Starts from a different mode, since a mode already in force would send nothing: additive
        // before opaque, opaque before the others.
        drawer->SetBlendMode(kKaBlendOpaque == c.mode ? kKaBlendAdditive : kKaBlendOpaque);
        drawer->Draw(texture, nullptr, nullptr);
        device->log.clear();
        drawer->SetBlendMode(c.mode);
        drawer->Draw(texture, nullptr, nullptr);
        std::vector<std::string> sent;
        // Keeps the blend and stage 0 alpha entries in the order they were sent. The order is part
        // of the check: the screen mode sends its destination factor before the source factor.
        // Mode 9 is unknown and adds none.
        for (const auto& entry : device->log)
            if (entry.find("Blend") != std::string::npos || entry.rfind("Stage0.Alpha", 0) == 0)
                sent.push_back(entry);
        EXPECT_EQ(sent, c.states) << c.mode;
    }
    drawer->End();
}

TEST_F(SpriteDrawTest, EndOutsideAPassSendsNothing)
{
    // Without a Begin this does nothing, yet it still counts as success.
    EXPECT_EQ(drawer->End(), kKaOk);
    EXPECT_TRUE(device->log.empty());
}

TEST_F(SpriteDrawTest, NullTextureIsRefusedByEveryTexturedDraw)
{
    EXPECT_EQ(drawer->Draw(nullptr, nullptr, nullptr), kKaFailed);
    EXPECT_EQ(drawer->DrawRotated(nullptr, nullptr, nullptr, 1), kKaFailed);
    EXPECT_EQ(drawer->DrawTransformed(nullptr, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0), kKaFailed);
    // The refusal has to come before anything is drawn.
    EXPECT_TRUE(device->Entries("Draw").empty());
}

TEST_F(SpriteDrawTest, DrawWithoutRectanglesStartsHalfAPixelBeforeTheOrigin)
{
    // The texture's own 4x2 size at the origin is used, so the opposite corner is (4 - 0.5, 2 -
    // 0.5). The draw also works outside a Begin and End pair.
    drawer->Draw(texture, nullptr, nullptr);
    EXPECT_EQ(Corner(0), std::make_pair(-0.5f, -0.5f));
    EXPECT_EQ(Corner(2), std::make_pair(3.5f, 1.5f));
}

// Draw moves its corners by -0.5 and DrawTransformed by +0.5, so the same place gives 99.5 and
// 100.5. Code that switches between the two calls has to allow for this pixel.
TEST_F(SpriteDrawTest, TransformedDrawSitsOnePixelRightAndBelowDraw)
{
    const KaRectF destination{100, 50, 104, 52};
    drawer->Draw(texture, &destination, nullptr);
    const auto straight = Corner(0);
    drawer->DrawTransformed(texture, 100, 50, 0, 0, 4, 2, 0, 0, 1, 1, 0);
    EXPECT_EQ(Corner(0), std::make_pair(straight.first + 1, straight.second + 1));
    EXPECT_EQ(Corner(2), std::make_pair(104.5f, 52.5f));
}

TEST_F(SpriteDrawTest, TinyAnglesTurnRotatedDrawsButNotTransformedOnes)
{
    // The large size makes tiny angles measurable: 2000 pixels from the centre, 1e-5 radians move
    // a corner by about 0.02.
    const KaRectF destination{0, 0, 4000, 4000};
    drawer->DrawRotated(texture, &destination, nullptr, 1e-5f);
    EXPECT_NE(Corner(0).first, -0.5f);
    // Turning by this angle would move the right corner down by 4000 * 1e-7 = 0.0004, which a
    // float near 0.5 can show. The exact match means the angle was taken as zero.
    drawer->DrawTransformed(texture, 0, 0, 0, 0, 4000, 4000, 0, 0, 1, 1, 1e-7f);
    EXPECT_EQ(Corner(1), std::make_pair(4000.5f, 0.5f));
}

TEST_F(SpriteDrawTest, RotatedAndTransformedCornersFollowTheirFormulas)
{
    // A quarter turn about the centre of (10, 10)-(14, 12): clockwise on the screen.
    const KaRectF destination{10, 10, 14, 12};
    // The centre is (12, 11), so the top-left corner lies at (-2, -1) from it. The turn makes that
    // (1, -2), which is (13, 9), and the half pixel leaves (12.5, 8.5).
    drawer->DrawRotated(texture, &destination, nullptr, float(M_PI / 2));
    EXPECT_NEAR(Corner(0).first, 12.5f, 1e-4); // top-left goes to the top-right side
    EXPECT_NEAR(Corner(0).second, 8.5f, 1e-4);
    // Pivot (2, 1) lands on (x + 0.5, y + 0.5); scale 2 doubles the distances to it.
    drawer->DrawTransformed(texture, 50, 60, 0, 0, 4, 2, 2, 1, 2, 2, 0);
    // The pivot lands on (50.5, 60.5). The top-left corner is (-2, -1) from it, doubled to (-4,
    // -2), which gives (46.5, 58.5).
    EXPECT_EQ(Corner(0), std::make_pair(46.5f, 58.5f));
    EXPECT_EQ(Corner(2), std::make_pair(54.5f, 62.5f));
}

TEST_F(SpriteDrawTest, FillRectWithoutRectangleCoversTheLogicalScreen)
{
    const float black[4] = {0, 0, 0, 1};
    ASSERT_EQ(drawer->FillRect(black, nullptr), kKaOk);
    const auto& v = device->lastVertices; // x, y, z, colour
    // Untextured vertices have four floats, so corner 2 starts at float 8. The size is the logical
    // 1280x720 and not the 1920x1080 back buffer, less the half pixel.
    EXPECT_FLOAT_EQ(v[2 * 4], 1279.5f);
    EXPECT_FLOAT_EQ(v[2 * 4 + 1], 719.5f);
}

TEST_F(SpriteDrawTest, TransformAppliesToTheFollowingDrawsUntilReset)
{
    // Three rows of four, with the shift in the last column: x becomes 2x + 100 and y becomes 2y +
    // 10.
    const float shiftAndDouble[12] = {2, 0, 0, 100, 0, 2, 0, 10, 0, 0, 1, 0};
    drawer->SetTransform(shiftAndDouble);
    EXPECT_FLOAT_EQ(drawer->GetTransform()[3], 100);
    drawer->Draw(texture, nullptr, nullptr);
    // The half pixel comes off before the transform: 2 * 3.5 + 100 = 107. Taken off afterwards it
    // would give 107.5.
    EXPECT_EQ(Corner(2), std::make_pair(107.0f, 13.0f));
    drawer->ResetTransform();
    drawer->Draw(texture, nullptr, nullptr);
    EXPECT_EQ(Corner(2), std::make_pair(3.5f, 1.5f));
}

} // namespace
} // namespace Kavra::Graphics::Testing
