#pragma once
// One of the built-in effect records: how the sprite sheet of the effect bank's texture of
// the same number is cut into frames, how fast and how often they play. Ids 0-338.

#include <cstdint>

struct EffectRecord {
    static constexpr std::int32_t kCount = 339;

    /// The record of an id, or null outside 0-338.
    static const EffectRecord* Find(std::int32_t effectId);

    /// Frames per second and frame count as the signed bytes they are read as.
    std::int32_t FramesPerSecond() const { return static_cast<std::int8_t>(framesPerSecond); }
    std::int32_t FrameCount() const { return static_cast<std::int8_t>(frameCount); }
    /// Seconds of one play of the record of an id; 0 for no record or no pace.
    static float PlaySeconds(std::int32_t effectId)
    {
        const EffectRecord* record = Find(effectId);
        if (!record || record->FramesPerSecond() <= 0)
            return 0.0f;
        return static_cast<float>(record->FrameCount()) / static_cast<float>(record->FramesPerSecond());
    }

    std::int16_t flags;
    std::int16_t loops; // 1 play once, -1 endless
    std::int16_t sheetWidth;
    std::int16_t sheetHeight;
    std::int16_t frameWidth;
    std::int16_t frameHeight;
    std::uint8_t columns;
    std::uint8_t rows;
    std::uint8_t framesPerSecond;
    std::uint8_t frameCount;
    const std::int16_t* cells; // one sheet cell per frame: column = cell mod columns, row = cell / columns
    const void* second;        // always null for effects
};
