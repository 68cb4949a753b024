#pragma once
// A free picture of a story scene (and the base of its background): a slot of "adventure.cat"
// placed by its centre on the 1280 x 720 screen, animated by tween tracks and cell runs.

#include "adventure/CellRunList.h"
#include "adventure/TweenTrackList.h"
#include "engine/graphics/KaRectF.h"

#include <cstdint>

struct AdvTextureSlot;
namespace Kavra::Graphics { class IKavraSpriteDraw; }

class CAdvImage {
public:
    enum Flag : std::uint16_t {
        Visible = 1 << 0,
        Mirrored = 1 << 1,
        TweenPlaying = 1 << 2,
        TweenLoopAll = 1 << 3, ///< when every track has finished, all restart from 0
        CellPlaying = 1 << 4,
        CellLoop = 1 << 5,     ///< after the last run the first starts again
        BackDrawn = 1 << 8,    ///< background only: the next picture is shown below
    };
    /// Priority bit of an image drawn below the portraits; the low bits order each group.
    static constexpr std::uint16_t kBelowPortraits = 0x8000;
    static constexpr float kScreenWidth = 1280.0f;

    CAdvImage() = default;
    CAdvImage(const CAdvImage&) = delete;
    CAdvImage& operator=(const CAdvImage&) = delete;
    /// Gives the texture slot back.
    virtual ~CAdvImage();

    /// Gives back the current slot; a negative entry clears the source rectangle and every
    /// flag, any other takes the entry's slot and the rectangle (flags unchanged).
    void SetTexture(int entry, const Kavra::Graphics::KaRectF& rect);
    /// Gives the slot back and returns every field to its first value.
    virtual void Reset();
    /// Bakes the end state of the tracks into the base values and stops them; an image that
    /// ends off screen or transparent is hidden (alpha back to 1).
    virtual void Commit();
    /// Brings finite tracks and cell runs to their end.
    virtual void Finish();
    /// True while a track or cell run still runs, endless ones included.
    virtual bool IsAnimating() const;
    /// True while a finite track or cell run still runs.
    virtual bool IsAnimatingFinite() const;
    /// Tracks playing that never end, or looping cells.
    bool HasEndlessAnimation() const;
    /// Deltas 0, tracks gone, tween flags off.
    void ClearTweens();
    /// Cell runs gone and cell flags off, when cells were playing.
    void StopCells();
    /// Advances the playing tracks and cells by dt seconds.
    void UpdateAnimation(float dt);
    /// Draws the picture with its deltas; nothing without a texture or when hidden.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer);

    /// Fades in from start to end, holding the alpha at 0 before.
    void AddFadeIn(float start, float end);
    /// Fades out from start to end; nothing when already transparent then.
    void AddFadeOut(float start, float end);
    /// Shakes sideways and up and down; an end of 0 or less, or endless, shakes until stopped.
    void AddShake(float amplitudeX, float amplitudeY, float period, float start, float end);

    AdvTextureSlot* texture = nullptr;
    Kavra::Graphics::KaRectF source;
    float x = 0, y = 0;
    float centreX = 0, centreY = 0; ///< rotation and scale centre from the source's centre
    float color[4] = {1, 1, 1, 1};
    float angle = 0;
    float scaleX = 1, scaleY = 1;
    std::uint16_t priority = 0;
    std::uint16_t flags = 0;
    TweenTrackList tracks;
    CellRunList cells;

protected:
    /// The source rectangle to draw and its size, cells and scrolling applied.
    Kavra::Graphics::KaRectF DrawnSource(float& width, float& height) const;
    bool CellsUnfinished() const;
};
