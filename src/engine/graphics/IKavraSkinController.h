#pragma once
// Skinning of a geometry: its skin, its skeleton and the bone frames below a root bone.

#include "engine/graphics/IKavraRefCountObject.h"

#include <cstdint>

namespace Kavra::Graphics {

class IKavraFrame;

class IKavraSkin : public IKavraRefCountObject {};
class IKavraSkeleton : public IKavraRefCountObject {};

class IKavraSkinController : public IKavraRefCountObject {
public:
    virtual IKavraSkin* GetSkin() const = 0;
    virtual IKavraSkeleton* GetSkeleton() const = 0;
    /// A value of the owner's animated hierarchy; 0 while it is empty.
    virtual std::uint32_t GetHierarchyValue() const = 0;
    /// The frame numbered index below the root bone (last child first, depth first); null
    /// without a root bone or past the last frame. The root itself is never answered.
    virtual IKavraFrame* FindFrame(std::int32_t index) const = 0;
};

} // namespace Kavra::Graphics
