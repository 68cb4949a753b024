/*
 * Shows a background picture and replaces it with another, at once, by a fade or by a transition
 * shaped by a rule picture. SetNext registers the new picture, BeginFade or BeginTransition starts
 * the timed switch, and Update counts the time until SwitchNow exchanges the two. Draw follows
 * switchMode, and outside a switch it can show the registered picture behind a moving one. The
 * slots in next and rule come from the shared AdvTextureStreamer, so each is given back before its
 * pointer is replaced or cleared.
 */
#include "adventure/CAdvBackground.h"

#include "adventure/AdvTextureStreamer.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/graphics/KaGraphicsSettings.h"

#include <algorithm>
#include <utility>

using Kavra::Graphics::IKavraSpriteDraw;
using Kavra::Graphics::KaRectF;

namespace {

// Null without a renderer, without settings or below the needed pixel shader version.
// DrawTransition then returns false and the switch is drawn as a fade.
Kavra::Graphics::IKavraRenderer* TransitionRenderer(Kavra::Graphics::IKavraRenderer* renderer)
{
    const Kavra::Graphics::KaGraphicsSettings* settings = renderer ? renderer->GetSettings() : nullptr;
    if (!settings || settings->pixelShaderVersion < CAdvBackground::kTransitionPixelShader)
        return nullptr;
    return renderer;
}

/// The rectangle w x h centred on (cx, cy), left and right exchanged when mirrored.
KaRectF Centred(float cx, float cy, float w, float h, bool mirrored)
{
    // Centre (640, 360) with 1280 x 720 gives 0, 0, 1280, 720; mirrored, left is 1280 and right is
    // 0.
    KaRectF rect{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    if (mirrored)
        std::swap(rect.left, rect.right);
    return rect;
}

} // namespace

CAdvBackground::CAdvBackground(Kavra::Graphics::IKavraRenderer* renderer) : transition_(TransitionRenderer(renderer))
{
}

CAdvBackground::~CAdvBackground()
{
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    streamer.GiveBack(next);
    streamer.GiveBack(rule);
    // The targets are kept from one transition to the next and released only with the object.
    for (Kavra::Graphics::IKavraTexture*& target : pictureTargets_)
        Kavra::Graphics::KaSafeRelease(target);
}

// Registers the picture without starting a switch. A negative entry only takes the registered one
// away.
void CAdvBackground::SetNext(int entry, const KaRectF& rect)
{
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    streamer.GiveBack(next);
    next = nullptr;
    if (entry < 0) {
        nextSource = {};
        return;
    }
    next = streamer.Request(entry);
    nextSource = rect;
    // The new picture stays hidden until the current one animates or a switch begins.
    flags &= ~BackDrawn;
}

// Makes the registered picture the current one and ends the switch; without a registered picture
// nothing changes.
void CAdvBackground::SwitchNow()
{
    if (!next)
        return;
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    switchMode = SwitchNone;
    // After the exchange next holds the old picture, so giving next back below lets go of the old
    // one, not the new.
    std::swap(texture, next);
    std::swap(source, nextSource);
    streamer.GiveBack(next);
    next = nullptr;
    nextSource = {};
    streamer.GiveBack(rule);
    rule = nullptr;
    flags &= ~BackDrawn;
}

// Needs a registered picture. A duration of 0 completes at the following Update.
void CAdvBackground::BeginFade(float duration)
{
    if (!next)
        return;
    switchDuration = duration;
    switchMode = SwitchFade;
    switchElapsed = 0;
}

void CAdvBackground::BeginTransition(int ruleId, float ruleVague, float duration, float scaleX, float scaleY)
{
    if (!next)
        return;
    // The fade takes the same duration, so the switch ends at the same time either way.
    if (!CanTransition()) {
        BeginFade(duration);
        return;
    }
    const int entry = ruleId + kFirstRuleEntry;
    // An id out of range leaves a switch already under way as it was, since nothing has been
    // changed yet.
    if (entry < 0 || entry > kLastRuleEntry)
        return;
    switchMode = SwitchTransition;
    switchDuration = duration;
    switchElapsed = 0;
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    // A transition may be started over another one, whose rule is still held.
    streamer.GiveBack(rule);
    rule = streamer.Request(entry);
    vague = ruleVague;
    ruleScaleX = scaleX > 0 ? scaleX : 1.0f;
    ruleScaleY = scaleY > 0 ? scaleY : 1.0f;
}

void CAdvBackground::Update(float dt)
{
    UpdateAnimation(dt);
    if (switchMode == SwitchNone)
        return;
    // With a duration of 0.5 and steps of 0.2 the third update reaches 0.6 and switches; the time
    // left over is dropped.
    switchElapsed += dt;
    if (switchElapsed >= switchDuration)
        SwitchNow();
}

// Drops a switch under way without carrying it out: the registered picture is given back and never
// becomes current, unlike in Commit and Finish.
void CAdvBackground::Reset()
{
    CAdvImage::Reset();
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    streamer.GiveBack(next);
    next = nullptr;
    streamer.GiveBack(rule);
    rule = nullptr;
    nextSource = {};
    switchMode = SwitchNone;
    switchDuration = switchElapsed = 0;
    vague = 0;
    ruleScaleX = ruleScaleY = 1;
}

void CAdvBackground::Commit()
{
    CAdvImage::Commit();
    // A switch under way jumps to its end. A picture that is only registered stays registered.
    if (switchMode != SwitchNone)
        SwitchNow();
}

void CAdvBackground::Finish()
{
    CAdvImage::Finish();
    if (switchMode != SwitchNone)
        SwitchNow();
}

bool CAdvBackground::IsAnimating() const { return CAdvImage::IsAnimating() || switchMode != SwitchNone; }

bool CAdvBackground::IsAnimatingFinite() const
{
    // A switch has a set duration, so it counts as finite.
    return CAdvImage::IsAnimatingFinite() || switchMode != SwitchNone;
}

void CAdvBackground::Draw(IKavraSpriteDraw& drawer)
{
    // Without a current picture nothing is drawn, even if another one is registered.
    if (!texture || !(flags & Visible))
        return;
    switch (switchMode) {
    case SwitchTransition:
        // Elapsed time is shared by both ways of drawing, so a fade standing in for one frame
        // shows the same progress. The frame's render target is already back in place when this
        // returns false.
        if (DrawTransition(drawer))
            return;
        DrawFade(drawer); // the program could not run this frame
        return;
    case SwitchFade:
        DrawFade(drawer);
        return;
    default:
        // BackDrawn keeps the back picture showing after the animation has stopped; without it,
        // the picture would vanish behind a current one left faded or moved aside.
        if (next && ((flags & BackDrawn) || IsAnimating()))
            DrawNextBelow(drawer);
        CAdvImage::Draw(drawer);
        return;
    }
}

void CAdvBackground::DrawNextBelow(IKavraSpriteDraw& drawer)
{
    // Fading or moving the current picture reveals the registered back picture.
    drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    drawer.SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    drawer.SetColor(color);
    // The tween deltas are left out on purpose of place, size and angle, so the back picture
    // stands still while the current one moves over it.
    const KaRectF destination = Centred(x, y, (nextSource.right - nextSource.left) * scaleX,
                                        (nextSource.bottom - nextSource.top) * scaleY, flags & Mirrored);
    drawer.DrawRotated(AdvTextureStreamer::Instance().TextureOf(next), &destination, &nextSource, angle);
    flags |= BackDrawn;
}

// Draws one of the two pictures with the current tween deltas, so both move, scale and turn
// together. The given alpha replaces that of color.
void CAdvBackground::DrawSwitchPicture(IKavraSpriteDraw& drawer, AdvTextureSlot* slot, const KaRectF& rect,
                                       float alpha)
{
    const auto& d = tracks.deltas;
    const float sx = scaleX + d[TweenScaleX], sy = scaleY + d[TweenScaleY];
    const float tint[4] = {color[0], color[1], color[2], alpha};
    drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    drawer.SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    drawer.SetColor(tint);
    // Scrolling shifts the part of the texture that is read, not the place on screen: a scroll of
    // 100 turns 0 to 1280 into 100 to 1380, and the size stays 1280.
    const KaRectF drawn{rect.left + d[TweenScrollX], rect.top + d[TweenScrollY], rect.right + d[TweenScrollX],
                        rect.bottom + d[TweenScrollY]};
    const KaRectF destination = Centred(x + d[TweenX], y + d[TweenY], (rect.right - rect.left) * sx,
                                        (rect.bottom - rect.top) * sy, flags & Mirrored);
    drawer.DrawRotated(AdvTextureStreamer::Instance().TextureOf(slot), &destination, &drawn, angle + d[TweenAngle]);
}

void CAdvBackground::DrawFade(IKavraSpriteDraw& drawer)
{
    const float alpha = std::clamp(color[3] + tracks.deltas[TweenAlpha], 0.0f, 1.0f);
    // The old picture keeps its full alpha and the new one rises over it, so what lies behind does
    // not shine through halfway. At 0.3 of 0.6 seconds the new one has half the alpha.
    DrawSwitchPicture(drawer, texture, source, alpha);
    const float progress = switchDuration > 0 ? switchElapsed / switchDuration : 1.0f;
    DrawSwitchPicture(drawer, next, nextSource, alpha * progress);
    drawer.ResetState();
}

// Creates only the targets still missing, in the size of the frame, so later frames reuse them.
// After a failure the next call tries again.
bool CAdvBackground::MakePictureTargets(Kavra::Graphics::IKavraTexture* frame)
{
    Kavra::Graphics::IKavraTextureManager* manager = transition_.GetRenderer()->GetTextureManager();
    for (Kavra::Graphics::IKavraTexture*& target : pictureTargets_)
        if (!target && (!manager || manager->CreateRenderTarget(&target, frame->GetWidth(), frame->GetHeight(), 0) !=
                                        Kavra::Graphics::kKaOk))
            return false;
    return true;
}

bool CAdvBackground::DrawTransition(IKavraSpriteDraw& drawer)
{
    Kavra::Graphics::IKavraRenderer* renderer = transition_.GetRenderer();
    Kavra::Graphics::IKavraTexture* frame = renderer ? renderer->GetRenderTarget() : nullptr;
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    Kavra::Graphics::IKavraTexture* rulePicture = streamer.TextureOf(rule);
    // Checked before any render target is changed, so the fade can still draw to the frame.
    if (!frame || !rulePicture || !MakePictureTargets(frame))
        return false;
    // The pass blends whole screen-sized pictures: the old background drawn as it stands and
    // the new one in the same place, each on a clear target of its own.
    renderer->SetRenderTarget(pictureTargets_[0]);
    renderer->Clear(Kavra::Graphics::kKaClearTarget, 0, 1.0f, 0);
    CAdvImage::Draw(drawer);
    renderer->SetRenderTarget(pictureTargets_[1]);
    renderer->Clear(Kavra::Graphics::kKaClearTarget, 0, 1.0f, 0);
    // The new picture gets its full alpha here, without progress, because the rule pass does the
    // mixing.
    DrawSwitchPicture(drawer, next, nextSource, std::clamp(color[3] + tracks.deltas[TweenAlpha], 0.0f, 1.0f));
    drawer.ResetState();
    // The blended result has to land on the target that was set before, so it is restored ahead of
    // the pass.
    renderer->SetRenderTarget(frame);
    const float progress = switchDuration > 0 ? std::min(switchElapsed / switchDuration, 1.0f) : 1.0f;
    // Where the rule has not yet turned over the old picture shows, elsewhere the new one.
    return transition_.DrawTransition(pictureTargets_[0], pictureTargets_[1], rulePicture, vague, progress,
                                      ruleScaleX, ruleScaleY);
}
