#include "engine/graphics/KaDXFont.h"

#include "engine/graphics/KaDXSprite.h"
#include "platform/TextEncoding.h"
#include "platform/gl/RenderDevice.h"
#include "platform/gl/TextRasterizer.h"

#include <algorithm>

namespace Kavra::Graphics {

namespace {

using namespace platform::gl;

struct TextVertex {
    float x, y, z;
    std::uint32_t argb;
    float u, v;
};

/// The render states a string draw changes and puts back.
constexpr RenderState kSavedStates[] = {RenderState::AlphaBlend, RenderState::SrcBlend, RenderState::DestBlend};

} // namespace

const char* const KaDXFont::kDefaultFace = "ＭＳ ゴシック";

KaDXFont::KaDXFont(KaRenderer* renderer) : KaGraphicsObject(renderer) {}

KaDXFont::~KaDXFont() { Release(); }

void KaDXFont::Release()
{
    font_.reset();
    sprite_ = nullptr;
    height_ = kDefaultHeight;
    face_ = kDefaultFace;
}

bool KaDXFont::Create(KaDXSprite* sprite, std::int32_t height, const char* face)
{
    Release();
    if (!sprite || !sprite->GetDevice())
        return false;
    font_ = TextRasterizer::Open(kDefaultFontPath, height);
    if (!font_)
        return false;
    height_ = height;
    face_ = face ? face : "";
    sprite_ = sprite;
    return true;
}

bool KaDXFont::DrawString(std::int32_t x, std::int32_t y, const char* text, std::uint32_t argb)
{
    if (!font_ || !sprite_ || !sprite_->GetDevice() || !text)
        return false;
    RenderDevice* device = sprite_->GetDevice();
    platform::picture::Picture glyphs = font_->Render(platform::Cp932ToUtf8(text));
    if (glyphs.Empty())
        return true;
    const float left = float(x) - 0.5f, top = float(y) - 0.5f;
    const float right = left + float(glyphs.width), bottom = top + float(glyphs.height);
    auto texture = device->CreateTextureFromPicture(std::move(glyphs));
    if (!texture)
        return false;
    const TextVertex quad[4] = {{left, top, 0, argb, 0, 0},
                                {right, top, 0, argb, 1, 0},
                                {left, bottom, 0, argb, 0, 1},
                                {right, bottom, 0, argb, 1, 1}};
    std::uint32_t saved[std::size(kSavedStates)] = {};
    for (std::size_t i = 0; i < std::size(kSavedStates); ++i)
        device->GetRenderState(kSavedStates[i], saved[i]);
    Matrix4 world = IdentityMatrix();
    device->GetTransform(TransformKind::World, world);

    device->SetTransform(TransformKind::World, IdentityMatrix());
    device->SetRenderState(RenderState::AlphaBlend, 1);
    device->SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
    device->SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
    device->SetTexture(0, texture.get());
    device->SetStageState(0, StageState::ColorOp, kOpModulate);
    device->SetStageState(0, StageState::ColorArg1, kArgTexture);
    device->SetStageState(0, StageState::ColorArg2, kArgDiffuse);
    device->SetStageState(0, StageState::AlphaOp, kOpModulate);
    device->SetStageState(0, StageState::AlphaArg1, kArgTexture);
    device->SetStageState(0, StageState::AlphaArg2, kArgDiffuse);
    device->SetVertexFormat(kVertexPositionColorUv);
    const bool drawn = device->DrawUserPrimitives(PrimitiveKind::TriangleStrip, 2, quad, sizeof(TextVertex));

    device->SetTexture(0, nullptr);
    device->SetTransform(TransformKind::World, world);
    for (std::size_t i = 0; i < std::size(kSavedStates); ++i)
        device->SetRenderState(kSavedStates[i], saved[i]);
    return drawn;
}

} // namespace Kavra::Graphics
