#pragma once
// A graphics object and renderer on Mesa's software rasteriser, drawing a 1280 x 720
// off-screen frame that tests read back.

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaTexture.h"
#include "support/OffscreenGraphics.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kavra::Graphics::Testing {

class GlRendererFixture : public ::testing::Test {
protected:
    /// requiredPixelShader goes into the settings (0: none required).
    explicit GlRendererFixture(std::uint32_t requiredPixelShader = 0) : requiredPixelShader_(requiredPixelShader) {}

    void SetUp() override
    {
        offscreen = std::make_unique<::Kavra::Testing::OffscreenGraphics>(requiredPixelShader_);
        ASSERT_TRUE(offscreen->Ready());
        graphics = offscreen->graphics;
        renderer = offscreen->renderer;
    }

    void TearDown() override { offscreen.reset(); }

    /// The texture's pixels (R, G, B, A), top row first.
    platform::picture::Picture Read(IKavraTexture* texture)
    {
        platform::picture::Picture picture;
        EXPECT_TRUE(graphics->GetDevice()->ReadPixels(*KaHolderOf(texture)->GetTexture(), picture));
        return picture;
    }

    std::unique_ptr<::Kavra::Testing::OffscreenGraphics> offscreen;
    IKavraGraphics* graphics = nullptr;
    IKavraRenderer* renderer = nullptr;

private:
    std::uint32_t requiredPixelShader_;
};

} // namespace Kavra::Graphics::Testing
