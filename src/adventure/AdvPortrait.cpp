/*
 * Keeps one character's pictures, pose, face and motion, and draws them. Load requests the
 * pictures from the texture streamer and Release gives them back; the current and previous pose
 * and face point into the array built by Load, so they are valid only until Release. Motion is
 * kept as base values plus track deltas: Update advances the deltas, Draw adds them to the base,
 * and Commit folds them in. The fade and slide methods go through BeginBuilder first, so running
 * tracks are folded in before the base values are read or changed.
 */
#include "adventure/AdvPortrait.h"

#include "adventure/AdvTextureStreamer.h"
#include "adventure/PortraitDefinitions.h"
#include "engine/graphics/IKavraSpriteDraw.h"

#include <algorithm>
#include <cmath>

using Kavra::Graphics::IKavraSpriteDraw;
using Kavra::Graphics::KaRectF;

namespace {

constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

/// Integer edges, so neighbouring pieces of a scaled portrait meet without a seam.
float Round(float v) { return std::trunc(v + 0.5f); }

/// The first face with a picture in the first group that has a list.
const PortraitFace* FirstFace(const PortraitPose& pose)
{
    for (int g = 0; g < PortraitPose::kFaceGroups; ++g) {
        if (!pose.groups[g])
            continue;
        for (int i = 0; i < pose.faceCounts[g]; ++i)
            if (pose.groups[g][i].texture)
                return &pose.groups[g][i];
        // Only the first group with a list counts: if all its entries are empty the result is
        // null, even when a later group has a picture.
        return nullptr;
    }
    return nullptr;
}

} // namespace

AdvPortrait::~AdvPortrait() { Release(); }

void AdvPortrait::Load(std::uint8_t who, const PortraitCharacterDefinition& definition, int pose, int faceGroup,
                       int face)
{
    // Must come before poses_ and poseCount change, since Release walks the old array with the old
    // count to give its pictures back.
    Release();
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    poses_ = std::make_unique<PortraitPose[]>(definition.poseCount);
    for (int p = 0; p < definition.poseCount; ++p) {
        const PortraitPoseDefinition& from = definition.poses[p];
        PortraitPose& to = poses_[p];
        to.body = streamer.Request(from.bodyEntry);
        to.width = from.width;
        to.height = from.height;
        to.faceRect = from.faceRect;
        // The counts and rectangles are pointed to, not copied, so the definition's data must
        // outlive this load; Release still reads faceCounts.
        to.faceCounts = from.faceCounts;
        for (int g = 0; g < PortraitPose::kFaceGroups; ++g) {
            if (!from.faces[g] || from.faceCounts[g] == 0)
                continue;
            to.groups[g] = std::make_unique<PortraitFace[]>(from.faceCounts[g]);
            for (int i = 0; i < from.faceCounts[g]; ++i) {
                const PortraitFaceDefinition& faceFrom = from.faces[g][i];
                // A negative entry leaves its face empty but keeps its place, so face indices
                // match those of the definition.
                if (faceFrom.entry >= 0)
                    to.groups[g][i] = {streamer.Request(faceFrom.entry), faceFrom.rect};
            }
        }
    }
    poseCount = definition.poseCount;
    character = who;
    // For a pose out of range the pictures stay requested, but without a current pose Draw shows
    // nothing.
    if (pose < 0 || pose >= poseCount)
        return;
    poseIndex = static_cast<std::uint8_t>(pose);
    currentPose_ = &poses_[pose];
    // FaceAt looks in currentPose_, which therefore has to be set first.
    const PortraitFace* asked = FaceAt(faceGroup, face);
    currentFace_ = asked && asked->texture ? asked : FirstFace(*currentPose_);
}

void AdvPortrait::Release()
{
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    // Without poses the loop ends at once, so releasing an unloaded slot only resets its values.
    for (int p = 0; poses_ && p < poseCount; ++p) {
        PortraitPose& pose = poses_[p];
        streamer.GiveBack(pose.body);
        for (int g = 0; g < PortraitPose::kFaceGroups; ++g)
            for (int i = 0; pose.groups[g] && i < pose.faceCounts[g]; ++i)
                streamer.GiveBack(pose.groups[g][i].texture);
    }
    poses_.reset();
    currentPose_ = previousPose_ = nullptr;
    currentFace_ = previousFace_ = nullptr;
    x = y = 0;
    std::fill(std::begin(color), std::end(color), 1.0f);
    scaleX = scaleY = 1;
    poseIndex = poseCount = 0;
    character = kNoCharacter;
    flags = 0;
    faceFadeElapsed = 0;
    tracks.deltas.fill(0.0f);
    tracks.tracks.Clear();
}

const PortraitFace* AdvPortrait::FaceAt(int group, int index) const
{
    if (!currentPose_ || group < 0 || group >= PortraitPose::kFaceGroups || !currentPose_->groups[group])
        return nullptr;
    if (index < 0 || index >= currentPose_->faceCounts[group])
        return nullptr;
    return &currentPose_->groups[group][index];
}

void AdvPortrait::SetPose(int index)
{
    if (!poses_ || index < 0 || index == poseIndex || index >= poseCount)
        return;
    // A fade still running is cut off here, so at most one old pose is held at a time.
    previousPose_ = nullptr;
    previousFace_ = nullptr;
    // Only a portrait fully shown fades its old pose out; a fading one simply changes.
    if ((flags & Visible) && color[3] >= 1) {
        // Pose and face move to the fade together, because the old face's place is given by the
        // old pose's faceRect.
        previousPose_ = currentPose_;
        previousFace_ = currentFace_;
        faceFadeElapsed = 0;
    }
    poseIndex = static_cast<std::uint8_t>(index);
    currentPose_ = &poses_[index];
    currentFace_ = FirstFace(*currentPose_);
}

void AdvPortrait::SetFace(int group, int index)
{
    const PortraitFace* face = FaceAt(group, index);
    if (!face || !face->texture)
        return;
    // Going from face A to B to C within the fade time leaves A fading over C, with the elapsed
    // time kept. Likewise, a face set just after a pose change does not restart that pose's fade.
    if (!previousFace_ && face != currentFace_) {
        previousFace_ = currentFace_;
        faceFadeElapsed = 0;
    }
    currentFace_ = face;
}

void AdvPortrait::DropFade()
{
    previousPose_ = nullptr;
    previousFace_ = nullptr;
    faceFadeElapsed = 0;
}

float AdvPortrait::PoseWidth() const { return currentPose_ ? currentPose_->width : 0.0f; }

void AdvPortrait::Commit(bool keepLoops)
{
    DropFade();
    if (tracks.tracks.Empty())
        return;
    // The deltas folded in below are those EvaluateFinal leaves, not those of the last Update.
    EvaluateFinal(tracks);
    // Returns before any base value changes and without clearing the list, so the other tracks
    // stay along with the looping ones.
    if (keepLoops && HasLoopingTrack(tracks))
        return;
    const auto& d = tracks.deltas;
    x += d[TweenX];
    y += d[TweenY];
    scaleX += d[TweenScaleX];
    scaleY += d[TweenScaleY];
    color[3] = std::clamp(color[3] + d[TweenAlpha], 0.0f, 1.0f);
    // As x is the centre, the portrait is out of view half its scaled width past an edge. At scale
    // 1 and width 400 it is hidden from x = -200 down or from x = 1480 up, the very places where
    // SlideOut ends.
    const float halfWidth = scaleX * PoseWidth() * 0.5f;
    if (x <= -halfWidth || x >= halfWidth + kScreenWidth || color[3] <= 0)
        flags &= ~Visible;
    // The deltas are now part of the base values; left in place, Draw would add them a second
    // time.
    tracks.deltas.fill(0.0f);
    tracks.tracks.Clear();
}

void AdvPortrait::Update(float dt)
{
    // Only the deltas move here. Base values and Visible stay as they are until a Commit, even
    // once a fade-out has ended.
    if (!tracks.tracks.Empty())
        UpdateTweens(tracks, dt, false);
    if (previousPose_ || previousFace_) {
        faceFadeElapsed += dt;
        if (faceFadeElapsed >= kFaceFadeSeconds)
            DropFade();
    }
}

bool AdvPortrait::BeginBuilder()
{
    if (!poses_)
        return false;
    // Tracks that have not yet advanced are left alone, so a FadeIn and a SlideIn started before
    // the same Update run together. One track with elapsed time is enough to commit them all,
    // loops included.
    for (const TweenTrack& track : tracks.tracks) {
        if (track.elapsed > 0) {
            Commit(false);
            // Commit has cleared the list being walked, so the loop must not go on.
            break;
        }
    }
    return true;
}

void AdvPortrait::FadeIn(float seconds)
{
    if (!BeginBuilder())
        return;
    // Set after BeginBuilder, whose Commit would otherwise add old alpha deltas to the new base.
    // The track then supplies the whole rise from 0 to 1.
    color[3] = 0;
    tracks.Add(TweenAlpha, EasingEaseOut, 1.0f, 0.0f, seconds);
    flags |= Visible;
    // A fade of the face alone is not dropped and goes on during the fade-in.
    if (previousPose_)
        DropFade();
}

void AdvPortrait::FadeOut(float seconds)
{
    if (!BeginBuilder())
        return;
    // The amount is the negated base alpha, so a portrait at 0.6 gets a track of -0.6 and ends at
    // 0.
    if (color[3] > 0)
        tracks.Add(TweenAlpha, EasingEaseIn, -color[3], 0.0f, seconds);
}

void AdvPortrait::SlideIn(float seconds, float target, bool fromLeft)
{
    if (!BeginBuilder())
        return;
    const float w = PoseWidth();
    // The base jumps outside the screen at once and the track covers the way back. For width 400
    // and target 640, a slide from the left starts at -200 with an amount of 840; from the right
    // it starts at 1480 with -840.
    x = fromLeft ? -w / 2 : w / 2 + kScreenWidth;
    if (target - x != 0)
        tracks.Add(TweenX, EasingEaseOut, target - x, 0.0f, seconds);
    // Set even when no track was needed. Alpha is left alone, so a portrait faded out earlier
    // stays transparent.
    flags |= Visible;
}

void AdvPortrait::SlideOut(float seconds, bool toLeft)
{
    if (!BeginBuilder())
        return;
    const float w = PoseWidth();
    // Measured from the base x, which holds the true position once BeginBuilder has committed the
    // running tracks.
    const float distance = (toLeft ? -w / 2 : w / 2 + kScreenWidth) - x;
    if (distance != 0)
        tracks.Add(TweenX, EasingEaseIn, distance, 0.0f, seconds);
}

void AdvPortrait::SlideTo(float seconds, float target)
{
    if (!BeginBuilder())
        return;
    if (target - x != 0)
        tracks.Add(TweenX, EasingSmooth, target - x, 0.0f, seconds);
}

void AdvPortrait::Shake(float amplitude, float period, float duration)
{
    if (!BeginBuilder() || amplitude == 0)
        return;
    // The endless case repeats every period. The finite one ends at duration, but its span is
    // replaced by the period so that the wiggle's pace does not depend on how long it lasts.
    if (duration <= 0 || duration >= kEndless)
        tracks.AddLooping(TweenX, EasingWiggle, amplitude, period, 0.0f, kEndless);
    else
        tracks.Add(TweenX, EasingWiggle, amplitude, 0.0f, duration)->span = period;
}

void AdvPortrait::AddTween(std::uint8_t channel, std::uint8_t easing, float amount, float start, float end)
{
    // Without poses the track is still added, but a later Load drops it, since Load begins with
    // Release.
    if (poses_)
        BeginBuilder();
    tracks.Add(channel, easing, amount, start, end);
}

void AdvPortrait::AddLoopTween(std::uint8_t channel, std::uint8_t easing, float amount, float start, float period)
{
    if (poses_)
        BeginBuilder();
    // The end given is that of the first pass: start 0.5 and period 2 give 2.5.
    tracks.AddLooping(channel, easing, amount, period, start, start + period);
}

void AdvPortrait::Draw(IKavraSpriteDraw& drawer)
{
    if (!poses_ || !currentPose_ || !(flags & Visible))
        return;
    const auto& d = tracks.deltas;
    // The centre and bottom are rounded once, after the deltas are added, so the current and the
    // fading picture get the same anchor.
    const float cx = Round(x + d[TweenX]), by = Round(y + d[TweenY]);
    const float sx = scaleX + d[TweenScaleX], sy = scaleY + d[TweenScaleY];
    float tint[4] = {color[0], color[1], color[2], color[3] + d[TweenAlpha]};
    drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    drawer.SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    drawer.SetColor(tint);
    DrawPicture(drawer, *currentPose_, currentFace_, cx, by, sx, sy);
    if (previousPose_ || previousFace_) {
        // The factor 2 is 1 / kFaceFadeSeconds and must change with it. After 0.25 s fade is 0.5
        // and the old picture keeps 0.75 of the alpha; at 0.5 s it reaches 0, and Update drops the
        // fade there.
        const float fade = 2 * faceFadeElapsed;
        tint[3] *= 1 - fade * fade;
        drawer.SetColor(tint);
        // An old pose is drawn whole with its own face; when only the face changed, the body
        // beneath is the same and just the old face is laid over it.
        if (previousPose_)
            DrawPicture(drawer, *previousPose_, previousFace_, cx, by, sx, sy);
        else
            DrawFadingFace(drawer, cx, by, sx, sy);
    }
    drawer.ResetState();
}

void AdvPortrait::DrawPicture(IKavraSpriteDraw& drawer, const PortraitPose& pose, const PortraitFace* face, float cx,
                              float by, float sx, float sy) const
{
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    const bool mirrored = flags & Mirrored;
    const float w = pose.width, h = pose.height;
    const float* f = pose.faceRect;
    Kavra::Graphics::IKavraTexture* body = streamer.TextureOf(pose.body);
    Kavra::Graphics::IKavraTexture* faceTexture = face ? streamer.TextureOf(face->texture) : nullptr;
    const KaRectF faceSource = face ? KaRectF{face->rect[0], face->rect[1], face->rect[2], face->rect[3]} : KaRectF{};

    if (sx == 1 && sy == 1) {
        const float left = cx - w / 2, right = left + w;
        // y = 0 puts the bottom edge at 720, and a negative y raises the portrait.
        const float bottom = by + kScreenHeight, top = bottom - h;
        // Swapping left and right flips the picture. Face offsets then count leftwards from the
        // right edge: with the body from 440 to 840, an offset of 100 lands at 740 instead of 540.
        const KaRectF destination = mirrored ? KaRectF{right, top, left, bottom} : KaRectF{left, top, right, bottom};
        const KaRectF source{0, 0, w, h};
        drawer.Draw(body, &destination, &source);
        if (face) {
            const KaRectF faceDestination = mirrored
                                                ? KaRectF{right - f[0], top + f[1], right - f[2], top + f[3]}
                                                : KaRectF{left + f[0], top + f[1], left + f[2], top + f[3]};
            drawer.Draw(faceTexture, &faceDestination, &faceSource);
        }
        return;
    }

    // Scaled: the body is cut around the face so the two never overlap at a rounded edge.
    const float side = mirrored ? -1.0f : 1.0f;
    // With side = -1, L is the right-hand edge and the later offsets run leftwards, so mirroring
    // needs no rectangles of its own. For centre 640, width 400 and scale 0.5, L is 540, or 740
    // when mirrored.
    const float L = Round(cx - side * sx * w / 2);
    const float FL = Round(L + side * sx * f[0]);
    const float FR = Round(L + side * sx * f[2]);
    const float R = Round(cx + side * sx * w / 2);
    const float B = by + kScreenHeight;
    // Height is taken upwards from B, so scaling keeps the bottom edge and the centre in place.
    const float T = Round(B - sy * h);
    const float FT = Round(T + sy * f[1]);
    const float FB = Round(T + sy * f[3]);
    const float BB = Round(B);
    if (!face) {
        // Nothing covers the face rectangle, so the body is drawn whole.
        const KaRectF destination{L, T, R, BB};
        const KaRectF source{0, 0, w, h};
        drawer.Draw(body, &destination, &source);
        return;
    }
    // The body is not drawn beneath the face here, so the face picture has to fill this rectangle
    // by itself.
    const KaRectF faceDestination{FL, FT, FR, FB};
    drawer.Draw(faceTexture, &faceDestination, &faceSource);
    // The strips lie above, left of, right of and below the face. They share its rounded edges,
    // which is what leaves neither gap nor overlap.
    const struct {
        KaRectF destination, source;
    } strips[] = {
        {{L, T, R, FT}, {0, 0, w, f[1]}},
        {{L, FT, FL, FB}, {0, f[1], f[0], f[3]}},
        {{FR, FT, R, FB}, {f[2], f[1], w, f[3]}},
        {{L, FB, R, BB}, {0, f[3], w, h}},
    };
    for (const auto& strip : strips)
        drawer.Draw(body, &strip.destination, &strip.source);
}

void AdvPortrait::DrawFadingFace(IKavraSpriteDraw& drawer, float cx, float by, float sx, float sy) const
{
    // Reached only when previousPose_ is null and previousFace_ is set; the old face then belongs
    // to the current pose, whose faceRect places it.
    const float w = currentPose_->width, h = currentPose_->height;
    const float* f = currentPose_->faceRect;
    const float side = (flags & Mirrored) ? -1.0f : 1.0f;
    const float left = cx - side * w * sx / 2;
    const float top = by + kScreenHeight - h * sy;
    const KaRectF destination{left + side * sx * f[0], top + sy * f[1], left + side * sx * f[2], top + sy * f[3]};
    const KaRectF source{previousFace_->rect[0], previousFace_->rect[1], previousFace_->rect[2],
                         previousFace_->rect[3]};
    // Uses the colour Draw has just set, with the reduced alpha.
    drawer.Draw(AdvTextureStreamer::Instance().TextureOf(previousFace_->texture), &destination, &source);
}
