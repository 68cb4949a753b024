#pragma once
// The device texture behind an engine texture, for the full-target passes.

#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaTexture.h"

namespace Kavra::Media {

/// Null for a null texture or one without device pixels.
inline platform::gl::DeviceTexture* DeviceTextureOf(Graphics::IKavraTexture* texture)
{
    Graphics::KaDXTexture* holder = texture ? Graphics::KaHolderOf(texture) : nullptr;
    return holder ? holder->GetTexture() : nullptr;
}

} // namespace Kavra::Media
