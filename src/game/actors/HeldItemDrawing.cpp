/*
 * Draws an actor's held weapon and shield and the effects of its blows. Each draw function first
 * rules out what does not apply, such as another layer, another motion or a sheet that is not
 * ready, and then returns without drawing. The two effects go through WithBlend, which restores
 * the drawer's blend mode and colour; the item and its glint use whatever the drawer already
 * holds.
 */
#include "game/actors/HeldItemDrawing.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTexture.h"
#include "engine/media/CTexCache.h"
#include "game/actors/CActor.h"
#include "game/actors/GlintPicture.h"
#include "game/actors/IActorItemHost.h"

#include <cmath>

namespace {

using Kavra::Graphics::IKavraSpriteDraw;
using Kavra::Graphics::IKavraTexture;

// Where the hand holds the picture of each half: weapons, then shields.
constexpr float kPivot[2][2][2] = {{{138.8f, 180.5f}, {116.5f, 181.3f}}, {{106.2f, 170.857f}, {154.945f, 171.357f}}};

// x and y are added to the lifted foot position, frameRow picks one of the two rows of a glow set,
// and layer is compared with the one the caller is drawing.
struct GlowPlace {
    float x, y, scaleX, scaleY, rotation;
    std::int32_t frameRow, layer;
};
// Per facing: where the strike's glow trails, from 85 units above the foot.
constexpr GlowPlace kGlow[8] = {
    {14, 48, 3.12f, 3.12f, 3.142f, 0, 1},    {-10, 50, 2.56f, 2.56f, -2.618f, 1, 1},
    {-24, 24, 2.08f, 3.42f, -1.745f, 0, 1},  {-20, -20, 2.56f, 2.56f, -0.175f, 1, -1},
    {-14, -14, 3.12f, 3.12f, 0.0f, 0, -1},   {40, -15, 3.12f, 3.12f, 0.96f, 1, -1},
    {34, 40, 2.08f, 3.12f, 1.571f, 0, -1},   {20, 55, 3.12f, 3.12f, 2.793f, 1, 1},
};
constexpr float kGlowLift = 85;
// Our glow pictures: each set is two rows of eight 64 x 64 frames in the weapon's effect sheet.
constexpr float kGlowCell = 64;
constexpr std::int32_t kGlowFrames = 8;
constexpr std::int32_t kStrikeFirst = 8, kStrikeLast = 15;

struct StreakLine {
    float fromX, fromY, toX, toY;
};
// Per facing: the thrust's streak, from the hand to the point it reaches.
constexpr StreakLine kStreak[8] = {
    {18, -46, 18, -130}, {22, -44, 80, -110}, {10, -42, 100, -42}, {-14, -40, 60, 20},
    {-22, -40, -22, 30}, {-24, -42, -90, 20}, {-8, -44, -100, -44}, {14, -46, -60, -110},
};
constexpr float kStreakHeight = 16;
constexpr std::int32_t kThrustFirst = 50, kThrustLast = 57, kStreakFirstFrame = 5, kStreakLastFrame = 12;

// Null both for a missing sheet and for one without a texture at the moment, so callers need a
// single test.
IKavraTexture* Ready(Kavra::CTexCache* sheet) { return sheet ? sheet->TryGetTexture(0) : nullptr; }

void ColourOf(std::uint32_t argb, float out[4])
{
    // The drawer takes red, green, blue, alpha, while the packed value has alpha on top:
    // 0x80FF4000 becomes about 1, 0.25, 0, 0.5.
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

// Draws with a blend mode and colour, giving the drawer back as it was.
template <class Draw>
void WithBlend(IKavraSpriteDraw& drawer, std::uint32_t mode, const float colour[4], Draw draw)
{
    const std::uint32_t oldMode = drawer.GetBlendMode();
    const float* current = drawer.GetColor();
    // Copied by value, since GetColor returns a pointer and the SetColor below may change what it
    // points to.
    const float oldColour[4] = {current[0], current[1], current[2], current[3]};
    drawer.SetBlendMode(mode);
    drawer.SetColor(colour);
    draw();
    drawer.SetColor(oldColour);
    drawer.SetBlendMode(oldMode);
}

} // namespace

void DrawHeldItemFrame(IKavraSpriteDraw& drawer, const CActor& actor, std::int32_t which, std::int32_t itemType,
                       std::int32_t itemRow, std::int32_t layer, const HeldItemKeyFrameSet& frames,
                       std::int32_t frameCounter, float x, float y)
{
    if (!frames.frames || frames.count <= 0 || !actor.run || !actor.run->items)
        return;
    // The second modulo keeps a negative counter in range: with 4 frames, -1 gives -1, then 3, and
    // stays 3; a plain modulo would index before the array.
    const std::int32_t index = ((frameCounter % frames.count) + frames.count) % frames.count;
    const HeldItemKeyFrame& frame = frames.frames[index];
    if (frame.layer != layer || (frame.flags & kHeldHidden))
        return;
    HeldItemRow row;
    if (!actor.run->items->HeldItemRowOf(which, itemType, itemRow, row))
        return;
    IKavraTexture* picture = Ready(which == kHeldWeapon ? actor.GetWeaponSprite() : actor.GetShieldSprite());
    if (!picture)
        return;
    // The left half wins if both flags are set, and is also used when neither is.
    const std::int32_t half = (frame.flags & kHeldLeftHalf) ? 0 : (frame.flags & kHeldRightHalf) ? 1 : 0;
    const float halfWidth = static_cast<float>(picture->GetWidth()) / 2.0f;
    // With a picture 512 pixels wide, half 0 starts at 1 and half 1 at 257.
    const float left = halfWidth * static_cast<float>(half) + 1.0f;
    const float bottom = static_cast<float>(picture->GetHeight()) + 1.0f;
    const float* pivot = kPivot[which == kHeldWeapon ? 0 : 1][half];
    const float px = x + frame.x, py = y + frame.y;
    // The actor's scale multiplies the frame's and its rotation is added to the frame's, so the
    // item stretches and turns along with the body.
    const float sx = frame.scaleX * actor.scale.x, sy = frame.scaleY * actor.scale.y;
    const float turn = actor.rotation + frame.rotation;
    drawer.DrawTransformed(picture, px, py, left, 1.0f, left + halfWidth, bottom, pivot[0], pivot[1], sx, sy, turn);
    // The glint needs both sides to agree: bit 0 of the item's row and the glint flag of this key
    // frame.
    if (!(row.flags & 1) || !(frame.flags & kHeldGlint))
        return;
    if (IKavraTexture* glint = actor.run->glintSheet ? actor.run->glintSheet->TryGetTexture(kGlintTexture) : nullptr) {
        // The right half gives (1 + 8) * 32 = 288, so the square spans 288 to 320. It shares the
        // item's position, scale and turn, but pivots on its own centre.
        const float u = (static_cast<float>(half) + kGlintFirstColumn) * kGlintSize;
        drawer.DrawTransformed(glint, px, py, u, 0, u + kGlintSize, kGlintSize, kGlintSize / 2, kGlintSize / 2, sx,
                               sy, turn);
    }
}

void DrawHeldWeaponGlow(IKavraSpriteDraw& drawer, const CActor& actor, const HeldItemRow& row, std::int32_t layer,
                        std::int32_t frameCounter, float x, float y)
{
    if (actor.currentAnim < kStrikeFirst || actor.currentAnim > kStrikeLast || !actor.run || !actor.run->items)
        return;
    if (!actor.GetWeapon() || actor.run->items->Category(actor.GetWeapon()) != kItemWeapon)
        return;
    // The mask keeps the index within the eight entries.
    const GlowPlace& place = kGlow[actor.GetFacing() & 7];
    if (place.layer != layer)
        return;
    IKavraTexture* glow = Ready(actor.GetWeaponEffect());
    if (!glow)
        return;
    // Wrapped like the key frames: counter 10 shows frame 2, at u = 128.
    const float u = static_cast<float>(((frameCounter % kGlowFrames) + kGlowFrames) % kGlowFrames) * kGlowCell;
    // Each set takes two rows, so set 3 with frame row 1 is row 7, at v = 448.
    const float v = static_cast<float>(row.glowSet * 2 + place.frameRow) * kGlowCell;
    float colour[4];
    ColourOf(row.glowColour, colour);
    WithBlend(drawer, Kavra::Graphics::kKaBlendAdditive, colour, [&] {
        drawer.DrawTransformed(glow, x + place.x, y - kGlowLift + place.y, u, v, u + kGlowCell, v + kGlowCell,
                               kGlowCell / 2, kGlowCell / 2, place.scaleX, place.scaleY, place.rotation);
    });
}

void DrawHeldWeaponStreak(IKavraSpriteDraw& drawer, const CActor& actor, std::int32_t frame, float x, float y)
{
    if (!actor.alternatePose || actor.currentAnim < kThrustFirst || actor.currentAnim > kThrustLast)
        return;
    // The frame is not wrapped here, so the streak shows only on frames 5 to 12, both included.
    if (frame < kStreakFirstFrame || frame > kStreakLastFrame)
        return;
    IKavraTexture* streak = Ready(actor.GetWeaponEffect());
    if (!streak)
        return;
    const StreakLine& line = kStreak[actor.GetFacing() & 7];
    const float dx = line.toX - line.fromX, dy = line.toY - line.fromY;
    const float width = static_cast<float>(streak->GetWidth());
    const float white[4] = {1, 1, 1, 1};
    WithBlend(drawer, Kavra::Graphics::kKaBlendAdditive, white, [&] {
        // The pivot is the middle of the picture's left edge, so that edge stays at the hand while
        // the picture is stretched and turned towards the end point. Facing 0 runs from (18, -46)
        // to (18, -130): the length is 84, a 168-pixel sheet is scaled by 0.5, and the angle is
        // -1.571, straight up.
        drawer.DrawTransformed(streak, x + line.fromX, y + line.fromY, 0, 0, width, kStreakHeight, 0,
                               kStreakHeight / 2, std::sqrt(dx * dx + dy * dy) / width, 1.0f, std::atan2(dy, dx));
    });
}
