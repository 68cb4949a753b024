/*
 * Creates the two recorders with the renderer and releases its references when it is destroyed.
 */
#include "support/FakeRenderer.h"

namespace Kavra::Testing {

FakeRenderer::FakeRenderer() : drawer(new RecordingSpriteDrawer), textures(new RecordingTextureManager) {}

FakeRenderer::~FakeRenderer()
{
    drawer->Release();
    textures->Release();
}

} // namespace Kavra::Testing
