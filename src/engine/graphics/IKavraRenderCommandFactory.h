#pragma once
// The renderer's render-command factory; it makes nothing yet.

#include "engine/graphics/IKavraRefCountObject.h"

namespace Kavra::Graphics {

class IKavraRenderCommandFactory : public IKavraRefCountObject {};

} // namespace Kavra::Graphics
