#pragma once
// One animation of a landform: whether it plays, its clock and period, and how it is drawn
// (anchor, size and offset in world units). Saved as 28 raw bytes.

#include <cstddef>
#include <cstdint>

class Deserializer;
class Serializer;
struct LandformAnimRecord;

struct LandformAnimState {
    static constexpr std::size_t kRecordBytes = 28;

    std::uint8_t active = 0;
    float elapsed = 0;
    float period = 0;
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    std::int16_t drawWidth = 100;
    std::int16_t drawHeight = 100;
    std::int16_t offsetX = 50;
    std::int16_t offsetY = 50;

    /// Fresh state over a record (null: inactive, period 0).
    void Reset(const LandformAnimRecord* record);
    /// Advances the clock of an active state, wrapping at the period.
    void Advance(float seconds);
    /// Sets both draw sizes.
    void SetSize(std::int16_t width, std::int16_t height)
    {
        drawWidth = width;
        drawHeight = height;
    }
    void SetOffset(std::int16_t x, std::int16_t y)
    {
        offsetX = x;
        offsetY = y;
    }
    /// The 28-byte record (the three bytes after the flag written as zero).
    void Save(Serializer& out) const;
    /// Reads the record; the three bytes after the flag are ignored.
    void Load(Deserializer& in);
};
