/*
 * Plays and draws one sprite part from two independent sets of keys. EvalPositionKeys turns the
 * position keys into channel sums, StepFrameKeys moves through the sheet frames, and Draw combines
 * the sums and SourceRect with the part's base values. Draw advances nothing, so a keyed part
 * needs EvalPositionKeys first: until then its sums are zero, which gives scale 0 and alpha 0.
 */
#include "game/presentation/AnimPart.h"

#include "engine/graphics/IKavraSpriteDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr std::size_t kBlock = 32;

// Growing by 32 entries at a time keeps small lists to one allocation: a part given 8 keys
// reserves once, at the first.
template <class T> void AppendInBlocks(std::vector<T>& list, const T& item)
{
    if (list.size() == list.capacity())
        list.reserve(list.size() + kBlock);
    list.push_back(item);
}
} // namespace

void AnimPart::AddPositionKeys(const CCmdAnim::Key* keys, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        AppendInBlocks(positionKeys, keys[i]);
    flags |= HasPositionKeys;
}

void AnimPart::AddFrameKey(const AnimFrameKey& key)
{
    AppendInBlocks(frameKeys, key);
    flags |= HasFrameKeys;
}

void AnimPart::EvalPositionKeys(float dt, bool loop)
{
    // Each call sums from zero, so a finished key must stay in the list: held at its end, it keeps
    // adding its final contribution. A channel without a key stays 0, scale and alpha included.
    sums.fill(0);
    bool running = false;
    for (CCmdAnim::Key& key : positionKeys) {
        key.elapsed += dt;
        if (key.elapsed >= key.end)
            key.elapsed = key.end;
        else
            running = true;
        sums[key.channel] += CCmdAnim::Contribution(key);
    }
    // The sums keep the end values for this frame; the rewound keys show from the next call, and
    // time past the end is dropped.
    if (loop && !running)
        RewindPositionKeys();
}

void AnimPart::StepFrameKeys(float dt, bool loop)
{
    if (currentFrameKey >= frameKeys.size())
        return;
    AnimFrameKey& key = frameKeys[currentFrameKey];
    key.elapsed += dt;
    // One long step can pass several frames: 0.25 s at 0.1 s per frame moves two frames on and
    // keeps 0.05 s. A secondsPerFrame of 0 or less holds the frame for good.
    while (key.secondsPerFrame > 0 && key.elapsed >= key.secondsPerFrame) {
        // The last frame gets its full time too. Its currentFrame is left alone, so SourceRect can
        // go on showing it once the final record has ended.
        if (key.currentFrame == key.lastFrame) {
            ++currentFrameKey;
            break;
        }
        key.currentFrame = key.lastFrame < key.firstFrame ? key.currentFrame - 1 : key.currentFrame + 1;
        key.elapsed -= key.secondsPerFrame;
    }
    if (currentFrameKey >= frameKeys.size() && loop) {
        for (AnimFrameKey& each : frameKeys) {
            each.currentFrame = each.firstFrame;
            each.elapsed = 0;
        }
        currentFrameKey = 0;
    }
}

void AnimPart::RewindPositionKeys()
{
    for (CCmdAnim::Key& key : positionKeys)
        key.elapsed = 0;
}

bool AnimPart::HasRunningPositionKey() const
{
    for (const CCmdAnim::Key& key : positionKeys)
        if (key.elapsed < key.end)
            return true;
    return false;
}

bool AnimPart::FrameKeysEnded() const { return currentFrameKey >= frameKeys.size(); }

std::array<float, 4> AnimPart::SourceRect() const
{
    std::array<float, 4> rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    if ((flags & HasFrameKeys) && !frameKeys.empty()) {
        const AnimFrameKey& key = frameKeys[currentFrameKey < frameKeys.size() ? currentFrameKey : frameKeys.size() - 1];
        const int perRow = key.cellsPerRow ? key.cellsPerRow : 1;
        // Frame 5 with 4 cells per row of 32 x 32 is column 1, row 1: left 32, top 32.
        const float x0 = static_cast<float>((key.currentFrame % perRow) * key.cellWidth);
        const float y0 = static_cast<float>((key.currentFrame / perRow) * key.cellHeight);
        rect = {x0, y0, x0 + key.cellWidth, y0 + key.cellHeight};
    }
    if (flags & Mirrored)
        std::swap(rect[0], rect[2]);
    return rect;
}

void AnimPart::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::Graphics::IKavraTexture* texture,
                    float alphaFactor) const
{
    if (!texture)
        return;
    const std::array<float, 4> source = SourceRect();
    const bool keyed = flags & HasPositionKeys;
    const float offsetX = keyed ? sums[CCmdAnim::X] : 0;
    const float offsetY = keyed ? sums[CCmdAnim::Y] : 0;
    const float keyScaleX = keyed ? sums[CCmdAnim::ScaleX] : 1;
    const float keyScaleY = keyed ? sums[CCmdAnim::ScaleY] : 1;
    const float angle = keyed ? sums[CCmdAnim::Rotation] * std::numbers::pi_v<float> / 180.0f : 0;
    const float alpha = keyed ? sums[CCmdAnim::Alpha] * alphaFactor : alphaFactor;
    const float alphaByte = std::floor(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    const float colour[4] = {static_cast<float>((this->colour >> 16) & 0xFF) / 255.0f,
                             static_cast<float>((this->colour >> 8) & 0xFF) / 255.0f,
                             static_cast<float>(this->colour & 0xFF) / 255.0f, alphaByte / 255.0f};
    drawer.SetColor(colour);
    // A mirrored part has left greater than right, so the size is taken as an absolute value
    // before the pivot fraction becomes source pixels.
    const float sourceWidth = std::fabs(source[2] - source[0]);
    const float sourceHeight = std::fabs(source[3] - source[1]);
    drawer.DrawTransformed(texture, x + offsetX, y + offsetY, source[0], source[1], source[2], source[3],
                           pivotX * sourceWidth, pivotY * sourceHeight, scaleX * keyScaleX, scaleY * keyScaleY,
                           angle);
    drawer.ResetState();
}
