#pragma once
// A skeleton: a reference count and nothing else yet.

#include "engine/graphics/IKavraSkinController.h"

namespace Kavra::Graphics {

class KaSkeleton final : public KaRefCounted<IKavraSkeleton> {
private:
    ~KaSkeleton() override = default;
};

} // namespace Kavra::Graphics
