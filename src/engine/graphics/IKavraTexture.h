#pragma once
// A picture the engine draws: a counted handle on its texture data.

#include "engine/graphics/IKavraTextureData.h"
#include "engine/graphics/KaResult.h"

namespace Kavra::Graphics {

class IKavraTexture : public IKavraRefCountObject {
public:
    /// Drops the data held and keeps the new one with a reference (null allowed); answers 0.
    virtual KaResult SetTextureData(IKavraTextureData* data) = 0;
    /// The data, no reference added.
    virtual IKavraTextureData* GetTextureData() const = 0;
    /// Texels; 0 without data.
    virtual std::uint32_t GetWidth() const = 0;
    virtual std::uint32_t GetHeight() const = 0;
    /// The data's name; null without data.
    virtual const char* GetName() const = 0;
};

} // namespace Kavra::Graphics
