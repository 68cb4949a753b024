#pragma once
// The materials of a geometry, by attribute number.

#include "engine/graphics/IKavraRefCountObject.h"

#include <cstdint>

namespace Kavra::Graphics {

/// Cull kinds of a material entry.
enum KaCullKind : std::uint32_t { kKaCullNone = 0, kKaCullClockwise = 1, kKaCullCounterClockwise = 2 };

class IKavraMaterial : public IKavraRefCountObject {
public:
    /// Red, green, blue, alpha.
    virtual const float* GetDiffuse() const = 0;
    virtual const float* GetAmbient() const = 0;
    virtual std::uint32_t GetCullKind() const = 0;
};

class IKavraMaterialLibrary : public IKavraRefCountObject {
public:
    virtual std::uint32_t GetCount() const = 0;
    /// The entry, null when index is not below the count.
    virtual IKavraMaterial* GetAt(std::uint32_t index) const = 0;
};

} // namespace Kavra::Graphics
