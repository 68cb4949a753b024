#pragma once
// A skin: a reference count and nothing else yet.

#include "engine/graphics/IKavraSkinController.h"

namespace Kavra::Graphics {

class KaSkin final : public KaRefCounted<IKavraSkin> {
private:
    ~KaSkin() override = default;
};

} // namespace Kavra::Graphics
