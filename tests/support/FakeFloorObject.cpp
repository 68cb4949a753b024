/*
 * Builds the bounds from the passed point: (200, 100) gives (150, 50, 250, 150).
 */
#include "support/FakeFloorObject.h"

#include "engine/graphics/KaRectF.h"

void FakeFloorObject::GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const
{
    out = {at.x - 50.0f, at.y - 50.0f, at.x + 50.0f, at.y + 50.0f};
}
