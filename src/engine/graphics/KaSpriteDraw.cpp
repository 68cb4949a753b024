/*
 * Draws rectangles and sprites immediately, each as four vertices sent as a fan of two triangles.
 * Begin sets a pixel-space projection and the fixed states, and End turns the depth test back on.
 * The setters only record modes, colour and transform; a later draw fills a member quad,
 * transforms it in place and sends the modes that differ from the applied ones, while the gradient
 * fill uses fixed modes. The quads are shared scratch space, so each draw rewrites its vertices
 * before sending them.
 */
#include "engine/graphics/KaSpriteDraw.h"

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaRenderer.h"
#include "engine/graphics/KaTexture.h"

#include <cmath>
#include <cstdlib>

namespace Kavra::Graphics {

using platform::gl::PrimitiveKind;
using platform::gl::RenderState;
using platform::gl::StageState;

namespace {

constexpr float kRotationThreshold = 1e-6f; // smaller angles of DrawTransformed draw straight
constexpr std::array<float, kKaSpriteTransformSize> kIdentityTransform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// A zero srcBlend marks an entry that sets nothing; ApplyBlendMode tests that field alone.
struct BlendModeStates {
    std::uint32_t alphaBlend, srcBlend, destBlend;
    bool setsAlphaStage;
    bool destBeforeSrc; // the screen mode sends its factors the other way round
};

// Indexed by blend mode; entry 0 stands for every mode that sets nothing.
constexpr BlendModeStates kBlendModes[] = {
    {0, 0, 0, false, false},
    {0, platform::gl::kBlendOne, platform::gl::kBlendZero, false, false},
    {1, platform::gl::kBlendSrcAlpha, platform::gl::kBlendInvSrcAlpha, true, false},
    {1, platform::gl::kBlendSrcAlpha, platform::gl::kBlendOne, true, false},
    {1, platform::gl::kBlendInvDestColor, platform::gl::kBlendOne, true, true},
};

struct TextureModeStates {
    std::uint32_t colorOp, colorArg1, colorArg2;
};

// Indexed by texture mode; a zero colorOp sets nothing. Mode 1 multiplies texture and vertex
// colour, mode 2 adds them, and mode 3 multiplies the texture by its own alpha, which leaves the
// vertex RGB out of the colour stage.
constexpr TextureModeStates kTextureModes[] = {
    {0, 0, 0},
    {platform::gl::kOpModulate, platform::gl::kArgTexture, platform::gl::kArgDiffuse},
    {platform::gl::kOpAdd, platform::gl::kArgTexture, platform::gl::kArgDiffuse},
    {platform::gl::kOpModulate, platform::gl::kArgTexture | platform::gl::kArgAlphaReplicate,
     platform::gl::kArgTexture},
};

std::uint32_t ChannelByte(float channel)
{
    const double scaled = double(channel) * 255.0;
    // The bound lies just under the int64 limit of about 9.22e18, so the cast below stays defined;
    // NaN, infinities and larger values give 0. Negative channels wrap: -0.5 scales to -127.5,
    // truncates to -127 and keeps the low byte 129.
    if (!std::isfinite(scaled) || std::abs(scaled) > 9.0e18)
        return 0;
    return std::uint32_t(std::int64_t(scaled)) & 0xFF;
}

float HalfPixelShifted(float value) { return float(double(value) - 0.5); }

} // namespace

// Reads the floats as red, green, blue, alpha but packs alpha on top: {1, 0.5, 0, 1} gives
// 0xFFFF7F00.
std::uint32_t KaColorToArgb(const float* color)
{
    return ChannelByte(color[3]) << 24 | ChannelByte(color[0]) << 16 | ChannelByte(color[1]) << 8 |
           ChannelByte(color[2]);
}

// Sets the identity here because the member's default is all zeros, which would contradict
// transformIsIdentity_ starting out true.
KaSpriteDraw::KaSpriteDraw(KaRenderer* renderer) : renderer_(renderer), transform_(kIdentityTransform) {}

platform::gl::RenderDevice* KaSpriteDraw::Device() const { return renderer_->GetDevice(); }

KaResult KaSpriteDraw::Begin()
{
    // Batches don't nest: a second Begin fails until End has cleared the flag.
    if (begun_)
        return kKaFailed;
    platform::gl::RenderDevice* device = Device();
    // Without a usable device this still reports success, but begun_ stays false, so a later Begin
    // can try again.
    if (!device || !device->SetVertexShader(nullptr))
        return kKaOk;
    device->SetRenderState(RenderState::CullMode, platform::gl::kCullNone);
    device->SetRenderState(RenderState::DepthTest, 0);
    renderer_->SetTextureFilter(0, platform::gl::kFilterLinear);
    begun_ = true;
    ResetState();
    // Mode 0 stands for "nothing applied", so ApplyModes sends any non-zero mode again even if an
    // earlier batch had already set it.
    appliedBlendMode_ = appliedTextureMode_ = 0;
    ApplyModes();

    KaViewport viewport;
    renderer_->GetGraphics()->GetViewport(&viewport);
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::Ambient, 0xFFFFFFFF);
    // Pixel (0, 0) at the top-left corner of the viewport, y growing downward.
    platform::gl::Matrix4 projection{};
    // Maps x to 2x / width - 1 and y to 1 - 2y / height. With an 800 by 600 viewport, (0, 0)
    // becomes (-1, 1) and (400, 300) becomes (0, 0); z passes through unchanged.
    projection[0] = 2.0f / float(viewport.width);
    projection[5] = -2.0f / float(viewport.height);
    projection[10] = 1.0f;
    projection[12] = -1.0f;
    projection[13] = 1.0f;
    projection[15] = 1.0f;
    device->SetTransform(platform::gl::TransformKind::Projection, projection);
    device->SetTransform(platform::gl::TransformKind::View, platform::gl::IdentityMatrix());
    return kKaOk;
}

KaResult KaSpriteDraw::End()
{
    platform::gl::RenderDevice* device = Device();
    // The flag is cleared only if the depth test could be switched back on; otherwise the batch
    // counts as open and the next Begin fails. The result is kKaOk either way.
    if (begun_ && device && device->SetRenderState(RenderState::DepthTest, 1))
        begun_ = false;
    return kKaOk;
}

// Changes only the requested modes and the colour; the device sees them at a later draw or in
// Begin's ApplyModes. The transform is left alone and so carries over from one batch to the next.
void KaSpriteDraw::ResetState()
{
    SetBlendMode(kKaBlendAlpha);
    SetTextureMode(kKaTextureModulate);
    static constexpr float kWhite[4] = {1, 1, 1, 1};
    SetColor(kWhite);
}

void KaSpriteDraw::SetColor(const float* color)
{
    for (int i = 0; i < 4; ++i)
        color_[i] = color[i];
}

void KaSpriteDraw::SetTransform(const float* transform)
{
    for (int i = 0; i < kKaSpriteTransformSize; ++i)
        transform_[i] = transform[i];
    // The comparison is exact, so a matrix that is merely close to the identity is still
    // multiplied out.
    transformIsIdentity_ = transform_ == kIdentityTransform;
}

void KaSpriteDraw::ResetTransform()
{
    transform_ = kIdentityTransform;
    transformIsIdentity_ = true;
}

// Sends the states of one mode and records it as applied. Mode 0 and modes past the table send
// nothing, so the device keeps the previous blending, but they are recorded too, which stops
// ApplyModes from trying them at each draw.
void KaSpriteDraw::ApplyBlendMode(std::uint32_t mode)
{
    platform::gl::RenderDevice* device = Device();
    const BlendModeStates& states = mode < std::size(kBlendModes) ? kBlendModes[mode] : kBlendModes[0];
    if (states.srcBlend != 0) {
        device->SetRenderState(RenderState::AlphaBlend, states.alphaBlend);
        if (states.destBeforeSrc) {
            device->SetRenderState(RenderState::DestBlend, states.destBlend);
            device->SetRenderState(RenderState::SrcBlend, states.srcBlend);
        } else {
            device->SetRenderState(RenderState::SrcBlend, states.srcBlend);
            device->SetRenderState(RenderState::DestBlend, states.destBlend);
        }
        if (states.setsAlphaStage) {
            device->SetStageState(0, StageState::AlphaOp, platform::gl::kOpModulate);
            device->SetStageState(0, StageState::AlphaArg1, platform::gl::kArgTexture);
            device->SetStageState(0, StageState::AlphaArg2, platform::gl::kArgDiffuse);
        }
    }
    appliedBlendMode_ = mode;
}

// Works like ApplyBlendMode for the colour stage; the alpha stage belongs to the blend modes, so
// the two can change independently.
void KaSpriteDraw::ApplyTextureMode(std::uint32_t mode)
{
    platform::gl::RenderDevice* device = Device();
    const TextureModeStates& states = mode < std::size(kTextureModes) ? kTextureModes[mode] : kTextureModes[0];
    if (states.colorOp != 0) {
        device->SetStageState(0, StageState::ColorOp, states.colorOp);
        device->SetStageState(0, StageState::ColorArg1, states.colorArg1);
        device->SetStageState(0, StageState::ColorArg2, states.colorArg2);
    }
    appliedTextureMode_ = mode;
}

// Compares with what this drawer last sent, not with the device. A blend or stage state set
// elsewhere between draws goes unnoticed until the mode changes or Begin clears the applied
// values.
void KaSpriteDraw::ApplyModes()
{
    if (blendMode_ != appliedBlendMode_)
        ApplyBlendMode(blendMode_);
    if (textureMode_ != appliedTextureMode_)
        ApplyTextureMode(textureMode_);
}

// Multiplies each corner by a matrix of three rows of four, whose last column is the translation:
// with a first row of {2, 0, 0, 10}, x = 5 becomes 20. It overwrites the quad, so it may run only
// once for each time the positions are laid out.
template <class Vertex> void KaSpriteDraw::ApplyTransform(std::array<Vertex, 4>& quad) const
{
    if (transformIsIdentity_)
        return;
    const auto& m = transform_;
    for (Vertex& v : quad) {
        // All three rows need the old coordinates, so they are copied before v.x is overwritten.
        const float x = v.x, y = v.y, z = v.z;
        v.x = m[0] * x + m[1] * y + m[2] * z + m[3];
        v.y = m[4] * x + m[5] * y + m[6] * z + m[7];
        v.z = m[8] * x + m[9] * y + m[10] * z + m[11];
    }
}

// Lays the corners out clockwise from the top left, the order the fan needs to split them into
// triangles 0-1-2 and 0-2-3. A rectangle from 10 to 20 gets edges at 9.5 and 19.5. The vertex
// colours are reset to 0, so callers set them afterwards.
void KaSpriteDraw::SetPlainPositions(const KaRectF& r)
{
    const float left = HalfPixelShifted(r.left), top = HalfPixelShifted(r.top);
    const float right = HalfPixelShifted(r.right), bottom = HalfPixelShifted(r.bottom);
    plainQuad_[0] = {left, top, 0, 0};
    plainQuad_[1] = {right, top, 0, 0};
    plainQuad_[2] = {right, bottom, 0, 0};
    plainQuad_[3] = {left, bottom, 0, 0};
}

// Borrows plainQuad_ to compute the corners, which overwrites the last plain quad. Colour and
// texture coordinates keep their old values until the caller writes them.
void KaSpriteDraw::SetTexturedPositions(const KaRectF& r)
{
    SetPlainPositions(r);
    for (int i = 0; i < 4; ++i) {
        texturedQuad_[i].x = plainQuad_[i].x;
        texturedQuad_[i].y = plainQuad_[i].y;
        texturedQuad_[i].z = 0;
    }
}

KaResult KaSpriteDraw::DrawPlainQuad()
{
    platform::gl::RenderDevice* device = Device();
    ApplyTransform(plainQuad_);
    // Unbinds the texture a previous sprite left on stage 0, so that the fill isn't drawn with it.
    device->SetTexture(0, nullptr);
    if (!device->SetVertexFormat(platform::gl::kVertexPositionColor))
        return kKaFailed;
    if (!device->DrawUserPrimitives(PrimitiveKind::TriangleFan, 2, plainQuad_.data(), sizeof(PlainVertex)))
        return kKaFailed;
    return kKaOk;
}

// Uses the colour passed in, not the one from SetColor, but follows the requested modes and the
// current transform.
KaResult KaSpriteDraw::FillRect(const float* color, const KaRectF* rect)
{
    // The whole off-screen frame, which always has the logical size.
    const KaGraphicsSettings* settings = renderer_->GetSettings();
    const KaRectF whole{0, 0, float(settings->logicalWidth), float(settings->logicalHeight)};
    SetPlainPositions(rect ? *rect : whole);
    const std::uint32_t argb = KaColorToArgb(color);
    for (PlainVertex& v : plainQuad_)
        v.argb = argb;
    ApplyModes();
    return DrawPlainQuad();
}

KaResult KaSpriteDraw::FillRectGradient(const KaRectF* rect, const float* topLeft, const float* topRight,
                                        const float* bottomRight, const float* bottomLeft)
{
    // A null rectangle is an error here, whereas FillRect takes it as the whole frame.
    if (!rect)
        return kKaInvalidArgument;
    SetPlainPositions(*rect);
    // Same order as the corners written by SetPlainPositions, so each colour meets its own corner.
    const float* corners[4] = {topLeft, topRight, bottomRight, bottomLeft};
    for (int i = 0; i < 4; ++i)
        plainQuad_[i].argb = KaColorToArgb(corners[i]);
    // Always alpha-blended and modulated; the requested modes come back with the next draw.
    if (appliedBlendMode_ != kKaBlendAlpha)
        ApplyBlendMode(kKaBlendAlpha);
    if (appliedTextureMode_ != kKaTextureModulate)
        ApplyTextureMode(kKaTextureModulate);
    return DrawPlainQuad();
}

// The current transform comes after any rotation or scaling the caller has already put into the
// quad, so it moves the finished sprite as a whole.
void KaSpriteDraw::DrawTexturedQuad(IKavraTexture* texture)
{
    const std::uint32_t argb = KaColorToArgb(color_.data());
    for (TexturedVertex& v : texturedQuad_)
        v.argb = argb;
    ApplyTransform(texturedQuad_);
    // Runs before the texture check, so the modes reach the device even when there is no device
    // texture and nothing is drawn.
    ApplyModes();
    platform::gl::RenderDevice* device = Device();
    KaDXTexture* holder = KaHolderOf(texture);
    if (!holder || holder->IsNull() || !device->SetTexture(0, holder->GetTexture()))
        return;
    if (device->SetVertexFormat(platform::gl::kVertexPositionColorUv))
        device->DrawUserPrimitives(PrimitiveKind::TriangleFan, 2, texturedQuad_.data(), sizeof(TexturedVertex));
}

void KaSpriteDraw::LayOutTexturedQuad(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source)
{
    const float width = float(texture->GetWidth()), height = float(texture->GetHeight());
    const KaRectF whole{0, 0, width, height};
    const KaRectF& s = source ? *source : whole;
    // Without a destination the quad has the size of the whole texture, not of the source: a
    // 64-pixel source from a 256-pixel texture is stretched to 256.
    SetTexturedPositions(destination ? *destination : whole);
    const double w = width, h = height;
    // Texel edges become fractions of the texture size: on a width of 256, a source from 64 to 128
    // gives u from 0.25 to 0.5. The half-pixel shift applies to positions only.
    const float uv[4][2] = {{float(s.left / w), float(s.top / h)},
                            {float(s.right / w), float(s.top / h)},
                            {float(s.right / w), float(s.bottom / h)},
                            {float(s.left / w), float(s.bottom / h)}};
    for (int i = 0; i < 4; ++i) {
        texturedQuad_[i].u = uv[i][0];
        texturedQuad_[i].v = uv[i][1];
    }
}

KaResult KaSpriteDraw::Draw(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source)
{
    if (!texture)
        return kKaFailed;
    LayOutTexturedQuad(texture, destination, source);
    DrawTexturedQuad(texture);
    return kKaOk;
}

KaResult KaSpriteDraw::DrawRotated(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source,
                                   float angle)
{
    if (!texture)
        return kKaFailed;
    LayOutTexturedQuad(texture, destination, source);
    // The quad is still an upright rectangle here, so two neighbouring corners give the centre on
    // each axis.
    const float cx = (texturedQuad_[1].x + texturedQuad_[0].x) * 0.5f;
    const float cy = (texturedQuad_[2].y + texturedQuad_[1].y) * 0.5f;
    const float c = std::cos(angle), sn = std::sin(angle);
    // The angle is in radians and, with y growing downward, positive angles turn clockwise: at a
    // quarter turn, a point 10 to the right of the centre ends up 10 below it.
    for (TexturedVertex& v : texturedQuad_) {
        const float dx = v.x - cx, dy = v.y - cy;
        v.x = c * dx - sn * dy + cx;
        v.y = sn * dx + c * dy + cy;
    }
    DrawTexturedQuad(texture);
    return kKaOk;
}

KaResult KaSpriteDraw::DrawTransformed(IKavraTexture* texture, float x, float y, float sourceLeft, float sourceTop,
                                       float sourceRight, float sourceBottom, float pivotX, float pivotY,
                                       float scaleX, float scaleY, float angle)
{
    if (!texture)
        return kKaFailed;
    const float inverseWidth = 1.0f / float(texture->GetWidth());
    const float inverseHeight = 1.0f / float(texture->GetHeight());
    // The size drops the sign but the texture coordinates below keep it, so swapping sourceLeft
    // and sourceRight mirrors the image without moving the quad.
    const float w = std::abs(sourceRight - sourceLeft), h = std::abs(sourceBottom - sourceTop);
    const float local[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float uv[4][2] = {{sourceLeft * inverseWidth, sourceTop * inverseHeight},
                            {sourceRight * inverseWidth, sourceTop * inverseHeight},
                            {sourceRight * inverseWidth, sourceBottom * inverseHeight},
                            {sourceLeft * inverseWidth, sourceBottom * inverseHeight}};
    const bool rotates = std::abs(angle) >= kRotationThreshold;
    const float sn = rotates ? std::sin(angle) : 0.0f, c = rotates ? std::cos(angle) : 1.0f;
    // The pivot lands half a pixel right of and below (x, y), unlike the other draws.
    const float originX = x + 0.5f, originY = y + 0.5f;
    for (int i = 0; i < 4; ++i) {
        // The pivot is in unscaled source pixels: it is subtracted first, then come scale,
        // rotation and the move to the origin. With a width of 32, pivotX 16, scaleX 2, x 100 and
        // no rotation, the edges land at 68.5 and 132.5.
        const float dx = (local[i][0] - pivotX) * scaleX;
        const float dy = (local[i][1] - pivotY) * scaleY;
        texturedQuad_[i] = {dx * c - dy * sn + originX, dy * c + dx * sn + originY, 0, 0, uv[i][0], uv[i][1]};
    }
    DrawTexturedQuad(texture);
    return kKaOk;
}

} // namespace Kavra::Graphics
