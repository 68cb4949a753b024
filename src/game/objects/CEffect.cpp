/*
 * Plays a sprite-sheet animation described by an effect record. SetAnim loads the base object's
 * clock from the record, Update advances it, and CurrentFrame turns the clock's time into a frame
 * index that Draw maps to a rectangle of the sheet. The record and the texture are both borrowed
 * and set separately, so either may be null and the drawing path checks for both. An effect that
 * ends is only handed to its manager, which deletes it later.
 */
#include "game/objects/CEffect.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"

#include <algorithm>

namespace {
// The source rectangle stops half a texel short so a frame never samples its neighbour.
constexpr float kSourceTrim = 0.5f;
constexpr float kOpaqueWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

CEffect::CEffect(CGameObjManager& owner, std::uint32_t& idCounter, std::int32_t effectId)
    : IGameObj(idCounter), owner_(owner), effectId_(effectId), record_(EffectRecord::Find(effectId))
{
}

CEffect::~CEffect() = default;

void CEffect::Save(Serializer& out) const
{
    IGameObj::Save(out);
    out.WriteDword(static_cast<std::uint32_t>(effectId_));
    out.WriteByte(retireWhenDone ? 1 : 0);
    out.WriteDword(static_cast<std::uint32_t>(value));
    out.WriteDword(static_cast<std::uint32_t>(blendMode));
}

void CEffect::Load(Deserializer& in)
{
    IGameObj::Load(in);
    const std::int32_t savedId = in.ReadInt();
    retireWhenDone = in.ReadByte() != 0;
    value = in.ReadInt();
    blendMode = in.ReadInt();
    // The head made this effect with its texture; a record naming another effect is damaged.
    if (savedId != effectId_ || !EffectRecord::Find(savedId)) {
        in.MarkFailed();
        return;
    }
    record_ = EffectRecord::Find(savedId);
}

void CEffect::SetEffectId(std::int32_t effectId)
{
    // The clock is left alone: it keeps the length and loops of the last SetAnim until SetAnim is
    // called again.
    effectId_ = effectId;
    record_ = EffectRecord::Find(effectId);
}

void CEffect::SetAnim(std::int32_t animId)
{
    record_ = EffectRecord::Find(effectId_);
    if (!record_)
        return;
    StartClock(animId, record_->loops, record_->FrameCount(), record_->FramesPerSecond());
}

void CEffect::Update(float seconds)
{
    if (!record_)
        return;
    const std::int32_t fps = record_->FramesPerSecond();
    // Converts the restart frame to seconds for the clock: frame 6 at 30 frames per second gives
    // 0.2. Zero means later loops start at the beginning.
    const float restart = restartFrame > 0 && fps > 0 ? static_cast<float>(restartFrame) / static_cast<float>(fps) : 0.0f;
    if (AdvanceClock(playRate * seconds, restart) != ClockStep::Finished)
        return;
    if (retireWhenDone) {
        // Retire only moves the effect to another list, so this object is still valid when the
        // call returns.
        currentAnim = -1;
        owner_.Retire(this);
    } else {
        animTime = animLength;
    }
}

std::int32_t CEffect::CurrentFrame() const
{
    if (currentAnim < 0 || !record_ || record_->FrameCount() <= 0)
        return -1;
    const std::int32_t count = record_->FrameCount();
    // Truncates, so 0.35 s at 10 frames per second shows frame 3. The clamp matters when the clock
    // is held at its full length, where the product can reach the frame count.
    std::int32_t frame = static_cast<std::int32_t>(static_cast<float>(record_->FramesPerSecond()) * animTime);
    frame = std::clamp(frame, 0, count - 1);
    return reversed ? count - frame - 1 : frame;
}

void CEffect::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    // A frame of 0 or more also proves that record_ is not null, so this test must come before the
    // record is read.
    const std::int32_t frame = CurrentFrame();
    if (frame < 0 || record_->columns == 0 || !texture_)
        return;
    Kavra::Graphics::IKavraTexture* picture = texture_->TryGetTexture(0);
    if (!picture)
        return; // a worker still loads it: nothing this frame
    // Cells count row by row: with 4 columns, cell 6 lies in column 2 of row 1.
    const std::int32_t cell = record_->cells[frame];
    const float width = record_->frameWidth;
    const float height = record_->frameHeight;
    const float left = static_cast<float>(cell % record_->columns) * width;
    const float top = static_cast<float>(cell / record_->columns) * height;

    const std::uint32_t savedBlend = drawer.GetBlendMode();
    drawer.SetBlendMode(static_cast<std::uint32_t>(blendMode));
    // The tint is stored with its channels in the opposite order to the drawer's, hence indices 2,
    // 1, 0.
    const float colour[4] = {tint[2] / 255.0f, tint[1] / 255.0f, tint[0] / 255.0f, alpha / 255.0f};
    drawer.SetColor(colour);
    drawer.DrawTransformed(picture, position.x - camera.x, position.y - camera.y, left, top,
                           left + width - kSourceTrim, top + height - kSourceTrim, anchor.x * width,
                           anchor.y * height, scale.x, scale.y, rotation);
    // The blend mode returns to its earlier value, but the colour is reset to opaque white
    // whatever it was before.
    drawer.SetBlendMode(savedBlend);
    drawer.SetColor(kOpaqueWhite);
}

void CEffect::GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const
{
    // Scale and rotation are not counted. With anchor 0.5 and width 64, x = 100 spans 68 to 132;
    // without a record the rectangle is empty.
    const float width = record_ ? record_->frameWidth : 0.0f;
    const float height = record_ ? record_->frameHeight : 0.0f;
    out.left = at.x - anchor.x * width;
    out.top = at.y - anchor.y * height;
    out.right = out.left + width;
    out.bottom = out.top + height;
}

bool CEffect::IsStopAnim() const { return ClockStopped(); }
