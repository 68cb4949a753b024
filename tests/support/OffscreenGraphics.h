#pragma once
// A real graphics object and renderer drawing into the logical 1280 x 720 off-screen frame
// of a hidden GL window (Mesa's software rasteriser when headless): what pixel tests and
// drawing benchmarks stand on.

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaTexture.h"
#include "platform/gl/OffscreenGlWindow.h"
#include "platform/picture/PictureCodec.h"

namespace Kavra::Testing {

class OffscreenGraphics {
public:
    OffscreenGraphics()
    {
        using namespace Kavra::Graphics;
        if (!window.Handle())
            return;
        graphics = CreateKavraGraphics(kKavraGraphicsVersion);
        KaGraphicsSettings settings;
        settings.backBufferWidth = settings.logicalWidth = 1280;
        settings.backBufferHeight = settings.logicalHeight = 720;
        if (graphics->Initialize(window.Handle(), &settings) == kKaOk)
            graphics->CreateRenderer(&renderer, nullptr);
    }

    ~OffscreenGraphics()
    {
        if (renderer) {
            renderer->ReleaseDeviceResources();
            renderer->Release();
        }
        if (graphics)
            graphics->Release();
    }

    OffscreenGraphics(const OffscreenGraphics&) = delete;
    OffscreenGraphics& operator=(const OffscreenGraphics&) = delete;

    /// True when the window, the device and the renderer all exist.
    bool Ready() const { return renderer != nullptr; }

    /// The off-screen frame as it stands, top row first; false when it cannot be read.
    bool ReadFrame(platform::picture::Picture& frame) const
    {
        using namespace Kavra::Graphics;
        return graphics->GetDevice()->ReadPixels(*KaHolderOf(renderer->GetRenderTarget())->GetTexture(), frame);
    }

    // Declared first so it is destroyed last: the device lives in its GL context.
    platform::gl::OffscreenGlWindow window{1280, 720};
    Graphics::IKavraGraphics* graphics = nullptr;
    Graphics::IKavraRenderer* renderer = nullptr;
};

} // namespace Kavra::Testing
