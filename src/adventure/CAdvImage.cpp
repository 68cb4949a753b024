/*
 * Holds a scene picture as base values (place, scale, angle, alpha, source rectangle) plus a set
 * of tween deltas, and adds the two only when it draws. UpdateAnimation moves the tracks and cell
 * runs that the flags mark as playing, Draw shows the sum, and Commit folds the end deltas into
 * the base. The texture slot is borrowed from the streamer, so a slot taken by SetTexture has to
 * go back through GiveBack.
 */
#include "adventure/CAdvImage.h"

#include "adventure/AdvTextureStreamer.h"
#include "engine/graphics/IKavraSpriteDraw.h"

#include <algorithm>
#include <utility>

using Kavra::Graphics::KaRectF;

namespace {

// The transformed draw places its pivot half a pixel right of and below the given point.
constexpr float kTransformedDrawOffset = 0.5f;

} // namespace

CAdvImage::~CAdvImage() { AdvTextureStreamer::Instance().GiveBack(texture); }

void CAdvImage::SetTexture(int entry, const KaRectF& rect)
{
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    streamer.GiveBack(texture);
    texture = nullptr;
    if (entry < 0) {
        source = {};
        flags = 0;
        return;
    }
    texture = streamer.Request(entry);
    source = rect;
}

void CAdvImage::Reset()
{
    AdvTextureStreamer::Instance().GiveBack(texture);
    texture = nullptr;
    source = {};
    x = y = centreX = centreY = 0;
    std::fill(std::begin(color), std::end(color), 1.0f);
    angle = 0;
    scaleX = scaleY = 1;
    priority = flags = 0;
    tracks.deltas.fill(0.0f);
    tracks.tracks.Clear();
    cells.runs.Clear();
    // DrawnSource and CellsUnfinished test only this pointer before reading through it, so it must
    // go together with the runs.
    cells.current = nullptr;
}

void CAdvImage::Commit()
{
    if (!(flags & TweenPlaying))
        return;
    EvaluateFinal(tracks);
    const auto& d = tracks.deltas;
    x += d[TweenX];
    y += d[TweenY];
    angle += d[TweenAngle];
    scaleX += d[TweenScaleX];
    scaleY += d[TweenScaleY];
    color[3] = std::clamp(color[3] + d[TweenAlpha], 0.0f, 1.0f);
    source.left += d[TweenScrollX];
    source.right += d[TweenScrollX];
    source.top += d[TweenScrollY];
    source.bottom += d[TweenScrollY];
    // With a 400 wide source at scale 1 the half width is 200, so the picture counts as gone at x
    // -200 or less and at 1480 or more.
    const float halfWidth = (source.right - source.left) * scaleX * 0.5f;
    if (x <= -halfWidth || x >= halfWidth + kScreenWidth || color[3] <= 0) {
        flags &= ~Visible;
        color[3] = 1.0f;
    }
    // Draw adds the deltas to the base, so a change left in them after baking would count twice.
    ResetTweens(tracks);
    flags &= ~(TweenPlaying | TweenLoopAll);
}

void CAdvImage::Finish()
{
    if ((flags & TweenPlaying) && !(flags & TweenLoopAll)) {
        // Endless tracks keep running; only their current values are shown.
        if (HasLoopingTrack(tracks))
            EvaluateFinal(tracks);
        else
            Commit();
    }
    if ((flags & CellPlaying) && !(flags & CellLoop))
        FinishCells(cells);
}

bool CAdvImage::CellsUnfinished() const { return cells.current && cells.current->Unfinished(); }

bool CAdvImage::IsAnimating() const
{
    // With TweenLoopAll the answer is yes even at a moment when every track has finished, since
    // they all start over.
    const bool tweening = (flags & TweenPlaying) && ((flags & TweenLoopAll) || HasUnfinishedTrack(tracks));
    const bool celling = (flags & CellPlaying) && ((flags & CellLoop) || CellsUnfinished());
    return tweening || celling;
}

bool CAdvImage::IsAnimatingFinite() const
{
    // A looping track beside finite ones does not count here, so the answer turns false once the
    // finite ones are done.
    const bool tweening = (flags & TweenPlaying) && !(flags & TweenLoopAll) && HasUnfinishedFiniteTrack(tracks);
    const bool celling = (flags & CellPlaying) && !(flags & CellLoop) && CellsUnfinished();
    return tweening || celling;
}

bool CAdvImage::HasEndlessAnimation() const
{
    const bool tweening = (flags & TweenPlaying) && ((flags & TweenLoopAll) || HasLoopingTrack(tracks));
    return tweening || ((flags & CellPlaying) && (flags & CellLoop));
}

void CAdvImage::ClearTweens()
{
    // Nothing is baked: the picture falls back to its base values unless Commit ran first.
    tracks.deltas.fill(0.0f);
    tracks.tracks.Clear();
    flags &= ~(TweenPlaying | TweenLoopAll);
}

void CAdvImage::StopCells()
{
    if (!(flags & CellPlaying))
        return;
    cells.runs.Clear();
    cells.current = nullptr;
    flags &= ~(CellPlaying | CellLoop);
}

void CAdvImage::UpdateAnimation(float dt)
{
    if (flags & TweenPlaying)
        UpdateTweens(tracks, dt, flags & TweenLoopAll);
    if (flags & CellPlaying)
        UpdateCells(cells, dt, flags & CellLoop);
}

KaRectF CAdvImage::DrawnSource(float& width, float& height) const
{
    KaRectF drawn = source;
    if (flags & CellPlaying) {
        // A playing cell animation takes its size from the current run, not from source; with no
        // current run the size is 0 by 0.
        drawn = CellSourceRect(cells);
        width = cells.current ? cells.current->cellWidth : 0.0f;
        height = cells.current ? cells.current->cellHeight : 0.0f;
    } else {
        width = source.right - source.left;
        height = source.bottom - source.top;
    }
    const auto& d = tracks.deltas;
    drawn.left += d[TweenScrollX];
    drawn.right += d[TweenScrollX];
    drawn.top += d[TweenScrollY];
    drawn.bottom += d[TweenScrollY];
    return drawn;
}

void CAdvImage::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer)
{
    if (!texture || !(flags & Visible))
        return;
    Kavra::Graphics::IKavraTexture* picture = AdvTextureStreamer::Instance().TextureOf(texture);
    const auto& d = tracks.deltas;
    const float sx = scaleX + d[TweenScaleX], sy = scaleY + d[TweenScaleY];
    const float turned = angle + d[TweenAngle];
    const float tint[4] = {color[0], color[1], color[2], std::clamp(color[3] + d[TweenAlpha], 0.0f, 1.0f)};
    drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    drawer.SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    drawer.SetColor(tint);
    float width = 0, height = 0;
    const KaRectF drawn = DrawnSource(width, height);
    if ((centreX == 0 && centreY == 0) || turned == 0) {
        // Places the picture so that its offset centre lies on x, y. A 400 by 200 picture at 640,
        // 360 and scale 1 spans 440 to 840 and 260 to 460; a centreX of 50 moves it 50 to the
        // left.
        const float w = width * sx, h = height * sy;
        const float left = x + d[TweenX] - w / 2 - sx * centreX;
        const float top = y + d[TweenY] - h / 2 - sy * centreY;
        KaRectF destination{left, top, left + w, top + h};
        if (flags & Mirrored)
            std::swap(destination.left, destination.right);
        if (turned != 0)
            drawer.DrawRotated(picture, &destination, &drawn, turned);
        else
            drawer.Draw(picture, &destination, &drawn);
    } else {
        // Turned about an off-centre point: the transformed draw does that; it cannot mirror.
        drawer.DrawTransformed(picture, x + d[TweenX] - kTransformedDrawOffset, y + d[TweenY] - kTransformedDrawOffset,
                               drawn.left, drawn.top, drawn.right, drawn.bottom, width * 0.5f + centreX,
                               height * 0.5f + centreY, sx, sy, turned);
    }
    drawer.ResetState();
}

void CAdvImage::AddFadeIn(float start, float end)
{
    // For a fade from 2 to 3 on an opaque picture, -1 applies from 0 and +1 grows between 2 and 3.
    // Earlier tracks that already bring the alpha to 0 by the start make the hold unnecessary.
    float alpha = color[3];
    if (start > 0)
        alpha += AlphaAt(tracks, start);
    // Holds the picture transparent until the fade begins.
    if (alpha > 0)
        tracks.Add(TweenAlpha, EasingConstant, -alpha, 0.0f, 0.0f);
    tracks.Add(TweenAlpha, EasingEaseOut, 1.0f, start, end);
}

void CAdvImage::AddFadeOut(float start, float end)
{
    // The change is the alpha expected at the start, so earlier tracks count: a base of 1 with
    // -0.25 from them by then gives -0.75, which ends at 0.
    float change = -color[3];
    if (start > 0)
        change -= AlphaAt(tracks, start);
    if (change < 0)
        tracks.Add(TweenAlpha, EasingEaseIn, change, start, end);
}

void CAdvImage::AddShake(float amplitudeX, float amplitudeY, float period, float start, float end)
{
    const bool endless = end <= 0 || end >= kEndless;
    const std::uint8_t channels[2] = {TweenX, TweenY};
    const float amplitudes[2] = {amplitudeX, amplitudeY};
    for (int i = 0; i < 2; ++i) {
        if (amplitudes[i] == 0)
            continue;
        if (endless)
            tracks.AddLooping(channels[i], EasingWiggle, amplitudes[i], period, start, kEndless);
        else
            tracks.Add(channels[i], EasingWiggle, amplitudes[i], start, end)->span = period;
    }
}
