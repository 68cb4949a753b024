/*
 * Lets nested users share one pass of the renderer's sprite drawer by counting them. Create has to
 * succeed first; until then Begin and End answer false and leave the count alone.
 */
#include "engine/graphics/KaDXSprite.h"

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"

namespace Kavra::Graphics {

KaDXSprite::~KaDXSprite() { Release(); }

void KaDXSprite::Release()
{
    KaSafeRelease(sprite_);
    device_ = nullptr;
    width_ = height_ = 0;
    nesting_ = 0;
}

bool KaDXSprite::Create(IKavraRenderer* renderer)
{
    Release();
    platform::gl::RenderDevice* device =
        renderer && renderer->GetGraphics() ? renderer->GetGraphics()->GetDevice() : nullptr;
    IKavraSpriteDraw* sprite = renderer ? renderer->GetSpriteDraw() : nullptr;
    if (!device || !sprite)
        return false;
    // The sprite drawer is held by a reference that Release gives back, while the device is a
    // plain pointer that is merely forgotten.
    sprite_ = KaAddRef(sprite);
    device_ = device;
    const platform::gl::PresentParameters parameters = device->GetPresentParameters();
    width_ = parameters.backBufferWidth;
    height_ = parameters.backBufferHeight;
    return true;
}

bool KaDXSprite::Begin()
{
    if (!sprite_)
        return false;
    if (nesting_ == 0 && sprite_->Begin() != kKaOk)
        return false;
    ++nesting_;
    return true;
}

bool KaDXSprite::End()
{
    if (!sprite_)
        return false;
    // Only the End that takes the count from 1 to 0 ends the pass: after two Begins, the first End
    // sees 2 and just answers true, the second sees 1.
    const std::int32_t before = nesting_--;
    return before != 1 || sprite_->End() == kKaOk;
}

} // namespace Kavra::Graphics
