#pragma once
// The decoration around the boss Tenshi: twelve animated keystone slots in two wings and a
// five-part picture that bobs slowly, drawn from the floor's zone texture. The thunder charges
// the slots and releases them again.

#include "game/objects/FloatPoint.h"

#include <array>
#include <cstdint>

namespace Kavra {
class CTexCache;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class BossTenshiGauge {
public:
    static constexpr std::int32_t kSlots = 12;
    static constexpr std::int32_t kParts = 5;
    static constexpr std::int32_t kNone = -1;
    /// The slots' animations: idle, charging, charged (looping), released.
    enum Animation : std::int32_t { kIdle = 0, kCharging = 1, kCharged = 2, kReleased = 3 };
    static constexpr float kFramesPerSecond = 10.0f;
    /// The picture's bob runs through one cycle in this many seconds.
    static constexpr float kBobCycle = 6.0f;

    struct GaugeSlot {
        Kavra::CTexCache* source = nullptr;
        std::int32_t current = kNone;
        std::int32_t queued = kNone;
        float timer = 0;
        float duration = 0;
    };

    /// Every slot idle (nothing queued, timer 0, duration 1.2), the picture timers at 0, drawn
    /// from the texture set (may be null: nothing is drawn).
    void Init(Kavra::CTexCache* source);
    /// Runs the slots' animations (a queued one follows the current at its end; a looping one
    /// wraps; another holds) and the picture timers (modulo the bob cycle).
    void Update(float seconds);
    /// Draws the slots and, when the texture is loaded, the picture, around the screen
    /// position; nothing for a slot or the picture while the texture is busy or missing.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) const;
    /// One slot at its offset from the translated origin.
    void DrawSlot(Kavra::Graphics::IKavraSpriteDraw& drawer, const GaugeSlot& slot, const FloatPoint& offset) const;

    /// Every slot plays `first` at once, then `then`.
    void Play(std::int32_t first, std::int32_t then);

    /// The cells and looping of an animation (none for an unknown id).
    static std::int32_t FirstCell(std::int32_t animation);
    static std::int32_t CellCount(std::int32_t animation);
    static bool Loops(std::int32_t animation);
    /// The bob factor at picture time tau: 0 at 0, 1 at half the cycle.
    static float Bob(float tau);

    std::array<GaugeSlot, kSlots> slots{};
    std::array<float, kParts> pictureTimers{};
    Kavra::CTexCache* source = nullptr;
};
