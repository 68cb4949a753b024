#pragma once
// The two kinds of texture data; both own one KaDXTexture and hold the renderer.

#include "engine/graphics/IKavraTextureData.h"
#include "engine/graphics/KaDXTexture.h"

#include <string>

namespace Kavra::Graphics {

class KaRenderer;

template <std::uint32_t Kind> class KaTextureData final : public KaRefCounted<IKavraTextureData> {
public:
    /// Holds a reference to the renderer and makes an empty holder for it.
    explicit KaTextureData(KaRenderer* renderer);

    std::uint32_t IsRenderTarget() const override { return Kind; }
    std::uint32_t GetWidth() const override { return holder_->GetWidth(); }
    std::uint32_t GetHeight() const override { return holder_->GetHeight(); }
    void SetName(const char* name) override { name_ = name ? name : ""; }
    const char* GetName() const override { return name_.c_str(); }
    KaDXTexture* GetHolder() const override { return holder_.get(); }
    /// Puts another holder in place of the one the constructor made.
    void SetHolder(std::shared_ptr<KaDXTexture> holder) { holder_ = std::move(holder); }

private:
    ~KaTextureData() override;

    KaRenderer* renderer_;
    std::string name_;
    std::shared_ptr<KaDXTexture> holder_;
};

/// A loaded image.
using KaConstantTextureData = KaTextureData<kKaTextureLoaded>;
/// An empty texture the renderer draws into.
using KaRenderTargetTextureData = KaTextureData<kKaTextureRenderTarget>;

extern template class KaTextureData<kKaTextureLoaded>;
extern template class KaTextureData<kKaTextureRenderTarget>;

} // namespace Kavra::Graphics
