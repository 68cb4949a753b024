#pragma once
// Pixel tests of floor objects: one frame of the object pass over a black off-screen frame,
// read back, and the texel at a point of it.

#include "engine/graphics/IKavraRenderer.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjDrawView.h"
#include "platform/picture/Picture.h"
#include "support/OffscreenGraphics.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace Kavra::Testing {

/// Draws the objects the manager lists over the whole screen, as the view's facts about the
/// leader and the floor let them show (none by default), and reads the frame back.
inline platform::picture::Picture DrawObjectPassFrame(OffscreenGraphics& offscreen, CGameObjManager& manager,
                                                      GameObjDrawView view = {})
{
    using namespace Kavra::Graphics;
    IKavraRenderer* renderer = offscreen.renderer;
    EXPECT_EQ(renderer->Clear(kKaClearTarget, 0xFF000000, 1.0f, 0), kKaOk);
    EXPECT_EQ(renderer->BeginScene(), kKaOk);
    view.view = {0, 0, 1280, 720};
    manager.DrawObjects(*renderer->GetSpriteDraw(), view);
    renderer->EndScene();
    platform::picture::Picture frame;
    EXPECT_TRUE(offscreen.ReadFrame(frame));
    return frame;
}

/// The RGBA bytes of the texel at (x, y), top row first.
inline const std::uint8_t* FramePixel(const platform::picture::Picture& frame, int x, int y)
{
    return &frame.rgba[(static_cast<std::size_t>(y) * frame.width + static_cast<std::size_t>(x)) * 4];
}

} // namespace Kavra::Testing
