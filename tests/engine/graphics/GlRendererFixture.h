#pragma once
// A graphics object and renderer on Mesa's software rasteriser, drawing a 1280 x 720
// off-screen frame that tests read back.

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaTexture.h"
#include "platform/gl/OffscreenGlWindow.h"

#include <gtest/gtest.h>

namespace Kavra::Graphics::Testing {

class GlRendererFixture : public ::testing::Test {
protected:
    /// requiredPixelShader goes into the settings (0: none required).
    explicit GlRendererFixture(std::uint32_t requiredPixelShader = 0) : requiredPixelShader_(requiredPixelShader) {}

    void SetUp() override
    {
        ASSERT_NE(window.Handle(), nullptr);
        graphics = CreateKavraGraphics(kKavraGraphicsVersion);
        KaGraphicsSettings settings;
        settings.backBufferWidth = settings.logicalWidth = 1280;
        settings.backBufferHeight = settings.logicalHeight = 720;
        settings.pixelShaderVersion = requiredPixelShader_;
        ASSERT_EQ(graphics->Initialize(window.Handle(), &settings), kKaOk);
        ASSERT_EQ(graphics->CreateRenderer(&renderer, nullptr), kKaOk);
    }

    void TearDown() override
    {
        if (renderer) {
            renderer->ReleaseDeviceResources();
            renderer->Release();
        }
        if (graphics)
            graphics->Release();
    }

    /// The texture's pixels (R, G, B, A), top row first.
    platform::picture::Picture Read(IKavraTexture* texture)
    {
        platform::picture::Picture picture;
        EXPECT_TRUE(graphics->GetDevice()->ReadPixels(*KaHolderOf(texture)->GetTexture(), picture));
        return picture;
    }

    platform::gl::OffscreenGlWindow window{1280, 720};
    IKavraGraphics* graphics = nullptr;
    IKavraRenderer* renderer = nullptr;

private:
    std::uint32_t requiredPixelShader_;
};

} // namespace Kavra::Graphics::Testing
