/*
 * Ties a texture holder to a counted renderer reference, for the two kinds instantiated below.
 */
#include "engine/graphics/KaTextureData.h"

#include "engine/graphics/KaRenderer.h"

namespace Kavra::Graphics {

template <std::uint32_t Kind>
KaTextureData<Kind>::KaTextureData(KaRenderer* renderer)
    : renderer_(KaAddRef(renderer)), holder_(std::make_shared<KaDXTexture>(renderer))
{
}

template <std::uint32_t Kind> KaTextureData<Kind>::~KaTextureData()
{
    // The holder was built with the renderer, so it is let go before the renderer reference.
    holder_.reset();
    name_.clear();
    KaSafeRelease(renderer_);
}

template class KaTextureData<kKaTextureLoaded>;
template class KaTextureData<kKaTextureRenderTarget>;

} // namespace Kavra::Graphics
