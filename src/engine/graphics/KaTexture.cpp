/*
 * Keeps counted references to a texture's manager and its replaceable data, and finds the device
 * texture behind a texture handle.
 */
#include "engine/graphics/KaTexture.h"

#include "engine/graphics/IKavraTextureManager.h"

namespace Kavra::Graphics {

KaTexture::KaTexture(IKavraTextureManager* manager) : manager_(KaAddRef(manager)) {}

KaTexture::~KaTexture()
{
    KaSafeRelease(data_);
    KaSafeRelease(manager_);
}

// Takes a reference of its own, so the caller still has to release the one it holds.
KaResult KaTexture::SetTextureData(IKavraTextureData* data)
{
    KaSafeRelease(data_);
    data_ = KaAddRef(data);
    return kKaOk;
}

KaDXTexture* KaHolderOf(const IKavraTexture* texture)
{
    const IKavraTextureData* data = texture ? texture->GetTextureData() : nullptr;
    if (!data || data->IsRenderTarget() > kKaTextureRenderTarget)
        return nullptr;
    return data->GetHolder();
}

} // namespace Kavra::Graphics
