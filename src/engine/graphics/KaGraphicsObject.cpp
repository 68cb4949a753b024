/*
 * Ties an object's lifetime to the renderer's registry, leaving it before dropping a reference
 * that may be the last.
 */
#include "engine/graphics/KaGraphicsObject.h"

#include "engine/graphics/KaRenderer.h"

namespace Kavra::Graphics {

KaGraphicsObject::KaGraphicsObject(KaRenderer* renderer) : renderer_(renderer)
{
    renderer_->AddRef();
    renderer_->RegisterGraphicsObject(this);
}

KaGraphicsObject::~KaGraphicsObject()
{
    renderer_->UnregisterGraphicsObject(this);
    renderer_->Release();
}

} // namespace Kavra::Graphics
