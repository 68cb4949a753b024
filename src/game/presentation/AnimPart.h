#pragma once
// An animated sprite part: a base position, pivot, scale and colour, keyframed position,
// scale, rotation and alpha (the keys of the animation command), and sprite-sheet frame keys.

#include "game/commands/CCmdAnim.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
} // namespace Kavra::Graphics

/// One run of sprite-sheet frames.
struct AnimFrameKey {
    std::uint16_t cellWidth = 0;
    std::uint16_t cellHeight = 0;
    std::uint8_t cellsPerRow = 1;
    std::uint8_t firstFrame = 0;
    std::uint8_t lastFrame = 0;
    std::uint8_t currentFrame = 0;
    float elapsed = 0;
    float secondsPerFrame = 0.1f;
};

class AnimPart {
public:
    enum Flags : std::uint16_t {
        HasPositionKeys = 0x02,
        LoopPositionKeys = 0x04,
        HasFrameKeys = 0x08,
        LoopFrameKeys = 0x10,
        Mirrored = 0x20,
    };

    std::int32_t region = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    float x = 0;
    float y = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float scaleX = 1;
    float scaleY = 1;
    std::uint32_t colour = 0xFFFFFFFF;
    float factor = 1;
    std::uint16_t flags = 0;
    std::array<float, CCmdAnim::kChannels> sums{};
    std::vector<CCmdAnim::Key> positionKeys;
    std::size_t currentFrameKey = 0;
    std::vector<AnimFrameKey> frameKeys;

    /// Appends position keys (blocks of 32) and marks the part as keyed.
    void AddPositionKeys(const CCmdAnim::Key* keys, std::int32_t count);
    /// Appends a frame record (blocks of 32) and marks the part as framed.
    void AddFrameKey(const AnimFrameKey& key);
    /// Advances every position key and recomputes the six sums; with loop, keys rewind once
    /// none runs any more.
    void EvalPositionKeys(float dt, bool loop);
    /// Advances the current frame record; after the last, with loop, every record restarts.
    void StepFrameKeys(float dt, bool loop);
    /// Every position key back to elapsed 0.
    void RewindPositionKeys();
    /// True while some position key has not reached its end.
    bool HasRunningPositionKey() const;
    /// True when the part has no frame records or has played past the last one.
    bool FrameKeysEnded() const;
    /// The source rectangle (left, top, right, bottom) of the current frame, or of the whole
    /// width and height without frame keys; mirrored parts swap the x edges.
    std::array<float, 4> SourceRect() const;
    /// Draws the part with its keyed offset, scale, rotation and alpha times alphaFactor;
    /// nothing without a texture. The drawer's state is reset afterwards.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::Graphics::IKavraTexture* texture,
              float alphaFactor) const;
};
