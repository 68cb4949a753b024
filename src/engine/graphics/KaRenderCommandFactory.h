#pragma once
// The render-command factory the renderer holds: a reference count and nothing more.

#include "engine/graphics/IKavraRenderCommandFactory.h"

namespace Kavra::Graphics {

class KaRenderCommandFactory final : public KaRefCounted<IKavraRenderCommandFactory> {
private:
    ~KaRenderCommandFactory() override = default;
};

} // namespace Kavra::Graphics
