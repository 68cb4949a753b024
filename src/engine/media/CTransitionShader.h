#pragma once
// The story background's transition: its new picture over its old one through a rule
// picture, with the same rule formula as the screen transition.

#include "engine/media/CShader.h"

namespace Kavra::Graphics {
class IKavraTexture;
}

namespace Kavra::Media {

class CTransitionShader : public CShader {
public:
    /// A null renderer (programs off) makes DrawTransition do nothing.
    explicit CTransitionShader(Graphics::IKavraRenderer* renderer);

    /// Draws a * picture + (1 - a) * other over the whole target (the off-screen frame when
    /// null), a from the rule at progress (0..1) with the given vague and rule scale. False
    /// without a renderer, when the program cannot be made or a texture is missing.
    bool DrawTransition(Graphics::IKavraTexture* picture, Graphics::IKavraTexture* other,
                        Graphics::IKavraTexture* rule, float vague, float progress, float scaleX, float scaleY,
                        Graphics::IKavraTexture* target = nullptr);
};

} // namespace Kavra::Media
