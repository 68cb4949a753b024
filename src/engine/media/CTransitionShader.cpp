/*
 * Draws a blend of two pictures through a rule picture as one pass of its own. The runner and the
 * program are made on the first call that needs them and kept for later ones; the inputs are then
 * turned into device textures and drawn between Begin and End.
 */
#include "engine/media/CTransitionShader.h"

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/media/EffectTextures.h"
#include "engine/media/RuleParameters.h"

namespace Kavra::Media {

CTransitionShader::CTransitionShader(Graphics::IKavraRenderer* renderer) : CShader(renderer) {}

bool CTransitionShader::DrawTransition(Graphics::IKavraTexture* picture, Graphics::IKavraTexture* other,
                                       Graphics::IKavraTexture* rule, float vague, float progress, float scaleX,
                                       float scaleY, Graphics::IKavraTexture* target)
{
    if (!renderer_)
        return false;
    // A failed attempt leaves the member null, so the next call tries again.
    if (!runner_) {
        platform::gl::RenderDevice* device = renderer_->GetGraphics() ? renderer_->GetGraphics()->GetDevice() : nullptr;
        if (device)
            runner_ = platform::gl::CreateEffectRunner(*device);
    }
    if (runner_ && !pixelShader_)
        pixelShader_ = runner_->Build(platform::gl::EffectKind::BackgroundTransition);
    if (!pixelShader_)
        return false;
    Graphics::IKavraTexture* frame = renderer_->GetRenderTarget();
    platform::gl::EffectDraw draw;
    draw.target = DeviceTextureOf(target ? target : frame);
    draw.stages = {DeviceTextureOf(picture), DeviceTextureOf(other), DeviceTextureOf(rule)};
    draw.wrap[2] = true;
    draw.constants[0] = RuleConstants(vague, progress, scaleX, scaleY);
    // Checked before Begin, so a missing texture cannot leave the wrapper marked as begun.
    if (!draw.target || !draw.stages[0] || !draw.stages[1] || !draw.stages[2])
        return false;
    Begin();
    const bool drawn = runner_->Draw(*pixelShader_, draw);
    End();
    // The renderer ends on the surface just drawn: a caller that passed a target must set the
    // frame again itself.
    renderer_->SetRenderTarget(target ? target : frame);
    return drawn;
}

} // namespace Kavra::Media
