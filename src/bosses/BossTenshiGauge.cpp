/*
 * Animates and draws a decoration of two layers. Init and Play set what the slots show; Update
 * advances the slot timers and the picture timers; DrawSlot turns a slot's timer into one cell of
 * the animation sheet, and Draw turns the picture timers into small offsets through Bob. Drawing
 * leaves this state as it was, so it may be repeated between updates. Init has to come first,
 * because Play leaves the texture source untouched and nothing is drawn without one.
 */
#include "bosses/BossTenshiGauge.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// Twelve idle cells at 10 frames a second: 12 / 10 = 1.2. A change to the idle row or the frame
// rate has to be carried over here.
constexpr float kSlotDuration = 1.2f;
constexpr float kCellSize = 170.0f;
constexpr std::int32_t kCellsPerRow = 6;
/// The zone set's textures of the decoration: the slots' animation cells, and the picture
/// with the slots' base sprite.
constexpr std::int32_t kCellTexture = 4;
constexpr std::int32_t kPictureTexture = 5;
constexpr float kCellRise = 30.0f;
constexpr float kBobPhase = 4.712389f;

struct AnimationCells {
    std::int32_t first, count;
    bool loops;
};
// Indexed by the Animation values, so the order is fixed. The runs lie end to end on the sheet:
// 0-11, 12-18, 19-20 and 21-22.
constexpr AnimationCells kAnimations[] = {{0, 12, true}, {12, 7, false}, {19, 2, true}, {21, 2, false}};

constexpr FloatPoint kSlotOffsets[BossTenshiGauge::kSlots] = {
    {-500, -50}, {-350, -100}, {-200, -150}, {-550, 100}, {-400, 50}, {-250, 0},
    {200, -150}, {350, -100},  {500, -50},   {250, 0},    {400, 50},  {550, 100},
};

struct PicturePart {
    FloatPoint base;
    float left, top, right, bottom; // right < left: drawn mirrored
    FloatPoint centre;              // factors of the width and height
    FloatPoint bob;
};
constexpr PicturePart kPictureParts[BossTenshiGauge::kParts] = {
    {{0, 0}, 0, 0, 213, 629, {0.5f, 1.0f}, {0, 10}},
    {{-40, 60}, 0, 629, 80, 748, {1.0f, 0.0f}, {-5, 6}},
    {{40, 60}, 80, 629, 0, 748, {0.0f, 0.0f}, {5, 6}},
    {{0, 0}, 213, 0, 987, 401, {0.5f, 0.016209f}, {0, -5}},
    {{0, -16}, 213, 401, 627, 840, {0.5f, 0.446469f}, {0, 0}},
};
constexpr float kBaseLeft = 627, kBaseTop = 401, kBaseRight = 797, kBaseBottom = 571;

const AnimationCells* BossTenshiGaugeFind(std::int32_t animation)
{
    if (animation < 0 || animation >= static_cast<std::int32_t>(std::size(kAnimations)))
        return nullptr;
    return &kAnimations[animation];
}

} // namespace

std::int32_t BossTenshiGauge::FirstCell(std::int32_t animation)
{
    const AnimationCells* cells = BossTenshiGaugeFind(animation);
    return cells ? cells->first : 0;
}

std::int32_t BossTenshiGauge::CellCount(std::int32_t animation)
{
    const AnimationCells* cells = BossTenshiGaugeFind(animation);
    return cells ? cells->count : 0;
}

bool BossTenshiGauge::Loops(std::int32_t animation)
{
    const AnimationCells* cells = BossTenshiGaugeFind(animation);
    return cells && cells->loops;
}

// Maps the sine from -1..1 to 0..1. At tau 1.5 the angle is a quarter turn plus the phase of three
// quarters, a full turn, so the factor is 0.5; at 3 it is 1.
float BossTenshiGauge::Bob(float tau)
{
    return 0.5f * std::sin(tau / kBobCycle * 2.0f * std::numbers::pi_v<float> + kBobPhase) + 0.5f;
}

void BossTenshiGauge::Init(Kavra::CTexCache* texture)
{
    source = texture;
    for (GaugeSlot& slot : slots)
        slot = GaugeSlot{texture, kIdle, kNone, 0.0f, kSlotDuration};
    pictureTimers.fill(0.0f);
}

void BossTenshiGauge::Play(std::int32_t first, std::int32_t then)
{
    for (GaugeSlot& slot : slots) {
        slot.current = first;
        slot.queued = then;
        slot.timer = 0;
        slot.duration = static_cast<float>(CellCount(first)) / kFramesPerSecond;
    }
}

void BossTenshiGauge::Update(float seconds)
{
    for (GaugeSlot& slot : slots) {
        if (slot.current == kNone)
            continue;
        slot.timer += seconds;
        if (slot.timer < slot.duration)
            continue;
        // Tested before looping, so a looping animation also gives way to a queued one at the end
        // of its cycle. The time beyond the end is dropped, not carried into the new animation.
        if (slot.queued != kNone) {
            slot.current = slot.queued;
            slot.queued = kNone;
            slot.timer = 0;
            slot.duration = static_cast<float>(CellCount(slot.current)) / kFramesPerSecond;
        } else if (Loops(slot.current) && slot.duration > 0) {
            // The duration test above keeps this from running for ever on a zero length. A long
            // step may pass several cycles: timer 0.5 with duration 0.2 comes down to 0.1.
            while (slot.timer >= slot.duration)
                slot.timer -= slot.duration;
        } else {
            slot.timer = slot.duration;
        }
    }
    for (float& timer : pictureTimers)
        timer = std::fmod(timer + seconds, kBobCycle);
}

void BossTenshiGauge::DrawSlot(Kavra::Graphics::IKavraSpriteDraw& drawer, const GaugeSlot& slot,
                               const FloatPoint& offset) const
{
    if (slot.current == kNone || !slot.source)
        return;
    Kavra::Graphics::IKavraTexture* base = slot.source->TryGetTexture(kPictureTexture);
    Kavra::Graphics::IKavraTexture* cells = slot.source->TryGetTexture(kCellTexture);
    if (!base || !cells)
        return;
    drawer.DrawTransformed(base, offset.x, offset.y, kBaseLeft, kBaseTop, kBaseRight, kBaseBottom, 85, 85, 1, 1, 0);
    // The last frame of an animation that holds is its last cell, not the one after.
    const std::int32_t frame = std::min(static_cast<std::int32_t>(slot.timer * kFramesPerSecond),
                                        std::max(CellCount(slot.current) - 1, 0));
    // For the charged animation at timer 0.15 the frame is 1 and the cell 19 + 1 = 20, in column 2
    // of row 3, so the source square starts at 340, 510.
    const std::int32_t cell = FirstCell(slot.current) + frame;
    const float left = static_cast<float>(cell % kCellsPerRow) * kCellSize;
    const float top = static_cast<float>(cell / kCellsPerRow) * kCellSize;
    drawer.DrawTransformed(cells, offset.x, offset.y - kCellRise, left, top, left + kCellSize, top + kCellSize, 85, 170,
                           1, 1, 0);
}

void BossTenshiGauge::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) const
{
    // The values are copied out because the pointer may lead to the drawer's own matrix, which
    // SetTransform below replaces; the copy is what gets restored at the end.
    const float* saved = drawer.GetTransform();
    float kept[Kavra::Graphics::kKaSpriteTransformSize];
    std::copy(saved, saved + Kavra::Graphics::kKaSpriteTransformSize, kept);
    float moved[Kavra::Graphics::kKaSpriteTransformSize];
    std::copy(kept, kept + Kavra::Graphics::kKaSpriteTransformSize, moved);
    // The saved transform, then a move to the screen position.
    moved[3] = kept[0] * at.x + kept[1] * at.y + kept[3];
    moved[7] = kept[4] * at.x + kept[5] * at.y + kept[7];
    drawer.SetTransform(moved);
    for (std::int32_t i = 0; i < kSlots; ++i)
        DrawSlot(drawer, slots[static_cast<std::size_t>(i)], kSlotOffsets[i]);
    if (Kavra::Graphics::IKavraTexture* picture = source ? source->TryGetTexture(kPictureTexture) : nullptr) {
        for (std::int32_t i = 0; i < kParts; ++i) {
            const PicturePart& part = kPictureParts[i];
            const float b = Bob(pictureTimers[static_cast<std::size_t>(i)]);
            // The mirrored part runs from left 80 to right 0, so the absolute value gives its
            // width as 80 instead of -80.
            const float w = std::fabs(part.right - part.left), h = part.bottom - part.top;
            drawer.DrawTransformed(picture, part.base.x + part.bob.x * b, part.base.y + part.bob.y * b, part.left,
                                   part.top, part.right, part.bottom, w * part.centre.x, h * part.centre.y, 1, 1, 0);
        }
    }
    drawer.SetTransform(kept);
}
