/*
 * Manages the particle array and the counted references to the graphics object and texture.
 */
#include "engine/graphics/KaParticles.h"

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraTexture.h"

namespace Kavra::Graphics {

KaParticles::KaParticles(IKavraGraphics* graphics) : graphics_(KaAddRef(graphics)) {}

KaParticles::~KaParticles()
{
    KaSafeRelease(texture_);
    KaSafeRelease(graphics_);
}

std::uint32_t KaParticles::SetCount(std::uint32_t count)
{
    count_ = count;
    // Without this, resize would keep the old particles instead of starting all from their
    // defaults.
    particles_.clear();
    particles_.resize(count);
    return 0;
}

void KaParticles::SetTexture(IKavraTexture* texture)
{
    // Referenced before the release, so setting the same texture again cannot free it.
    KaAddRef(texture);
    KaSafeRelease(texture_);
    texture_ = texture;
}

} // namespace Kavra::Graphics
