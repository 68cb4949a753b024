#pragma once
// What a texture shows: a loaded image (kind 0) or a render target (kind 1).

#include "engine/graphics/IKavraRefCountObject.h"

#include <cstdint>
#include <memory>

namespace Kavra::Graphics {

class KaDXTexture;

enum KaTextureDataKind : std::uint32_t { kKaTextureLoaded = 0, kKaTextureRenderTarget = 1 };

class IKavraTextureData : public IKavraRefCountObject {
public:
    /// 0 for loaded data, 1 for a render target.
    virtual std::uint32_t IsRenderTarget() const = 0;
    virtual std::uint32_t GetWidth() const = 0;
    virtual std::uint32_t GetHeight() const = 0;
    virtual void SetName(const char* name) = 0;
    virtual const char* GetName() const = 0;
    /// The holder of the device texture; data of any other kind than 0 or 1 has none.
    virtual KaDXTexture* GetHolder() const = 0;
};

} // namespace Kavra::Graphics
