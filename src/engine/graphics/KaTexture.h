#pragma once
// The texture handle; it keeps its manager and its data alive.

#include "engine/graphics/IKavraTexture.h"

namespace Kavra::Graphics {

class IKavraTextureManager;

class KaTexture final : public KaRefCounted<IKavraTexture> {
public:
    explicit KaTexture(IKavraTextureManager* manager);

    KaResult SetTextureData(IKavraTextureData* data) override;
    IKavraTextureData* GetTextureData() const override { return data_; }
    std::uint32_t GetWidth() const override { return data_ ? data_->GetWidth() : 0; }
    std::uint32_t GetHeight() const override { return data_ ? data_->GetHeight() : 0; }
    const char* GetName() const override { return data_ ? data_->GetName() : nullptr; }

private:
    ~KaTexture() override;

    IKavraTextureManager* manager_;
    IKavraTextureData* data_ = nullptr;
};

/// The device texture a texture shows; null without data or holder.
class KaDXTexture;
KaDXTexture* KaHolderOf(const IKavraTexture* texture);

} // namespace Kavra::Graphics
