// The story player's stage: background, portraits and their order, free images and their
// priorities, colour fades, and cross-fades and transitions through rule pictures.

#include "adventure/AdvTextureStreamer.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/PortraitDefinitions.h"
#include "app/LuaHelpers.h"
#include "engine/media/PostEffect.h"

#include <algorithm>
#include <cstdio>

namespace {

// Changes what the stage shows and sets up the waits. The stage methods act at once on the
// background, the portrait slots and the image pool, and tell the script what was made through a
// slot or index, -1 on refusal. The wait methods do nothing before state AfterYield; after that
// they record what to wait for and set state_, and the matching per-frame handler does the
// waiting. Rule pictures drive the post effect when it is on; otherwise a plain colour fade takes
// their place.
constexpr Kavra::Graphics::KaRectF kBackgroundRect{0, 0, 1440, 810};

} // namespace

void AdventurePlayer::SetBackground(std::int32_t id)
{
    // Entry 30 is where the free images begin, so a higher id is refused and the current
    // background stays.
    if (id > kLastBackgroundId)
        return;
    // A negative id empties the background and drops every flag, Visible included; the position is
    // left as it was.
    if (id < 0) {
        background_.SetTexture(-1, {});
        background_.flags = 0;
        return;
    }
    background_.SetTexture(id, kBackgroundRect);
    if (background_.texture)
        background_.flags |= CAdvImage::Visible;
    background_.x = 640;
    background_.y = 360;
}

void AdventurePlayer::SetNextBackground(std::int32_t id)
{
    if (id > kLastBackgroundId)
        return;
    // Any negative id becomes -1 with an empty rectangle, so the next background can also be none.
    background_.SetNext(id < 0 ? -1 : id, id < 0 ? Kavra::Graphics::KaRectF{} : kBackgroundRect);
}

std::int32_t AdventurePlayer::LoadPortrait(std::int32_t character, std::int32_t pose, std::int32_t faceGroup,
                                           std::int32_t face)
{
    // Checked before the lookup and before the number is narrowed to eight bits for Load.
    if (character < 0 || character >= PortraitDefinitions::kCharacterCount)
        return -1;
    const PortraitCharacterDefinition* definition = PortraitDefinitions::Of(character);
    if (!definition)
        return -1;
    // Takes the lowest free slot; -1 means all are in use. The slot is not entered into
    // portraitOrder_ here; BringPortraitToFront and SendPortraitToBack do that.
    for (int slot = 0; slot < kPortraitSlots; ++slot) {
        if (portraits_[slot].character != AdvPortrait::kNoCharacter)
            continue;
        portraits_[slot].Load(std::uint8_t(character), *definition, pose, faceGroup, face);
        return slot;
    }
    return -1;
}

void AdventurePlayer::SetSpeaker(std::int32_t slot)
{
    // The speaker keeps full brightness and the others drop to half; a negative slot lights them
    // all and leaves the order alone. Only the first three colour components change, so a running
    // alpha is kept.
    for (int i = 0; i < kPortraitSlots; ++i) {
        const float shade = (slot < 0 || i == slot) ? 1.0f : 0.5f;
        std::fill(portraits_[i].color, portraits_[i].color + 3, shade);
    }
    if (slot >= 0)
        BringPortraitToFront(slot);
}

void AdventurePlayer::BringPortraitToFront(std::int32_t slot)
{
    if (slot < 0 || slot >= kPortraitSlots)
        return;
    AdvPortrait* portrait = &portraits_[slot];
    auto* end = portraitOrder_ + kPortraitSlots;
    // The search stops before the last position, so a portrait already in front moves nothing. One
    // found earlier goes last and those after it step back: A B C D with B brought forward becomes
    // A C D B.
    auto* at = std::find(portraitOrder_, end - 1, portrait);
    if (at != end - 1)
        std::rotate(at, at + 1, end);
    portraitOrder_[kPortraitSlots - 1] = portrait;
}

void AdventurePlayer::SendPortraitToBack(std::int32_t slot)
{
    if (slot < 0 || slot >= kPortraitSlots)
        return;
    AdvPortrait* portrait = &portraits_[slot];
    auto* end = portraitOrder_ + kPortraitSlots;
    // The mirror of BringPortraitToFront: the search skips position 0, and the rotation shifts the
    // portraits before the found one forward. A B C D with C sent back becomes C A B D.
    auto* at = std::find(portraitOrder_ + 1, end, portrait);
    if (at != end)
        std::rotate(portraitOrder_, at, at + 1);
    portraitOrder_[0] = portrait;
}

std::int32_t AdventurePlayer::AddImage(std::int32_t id, const Kavra::Graphics::KaRectF& source, bool belowPortraits)
{
    // Script ids count from 0: id 0 is entry 30 and id 105 is entry 135, the last one; id 106
    // would reach the rule pictures and is refused.
    const std::int32_t entry = id + kFirstImageEntry;
    if (entry > kLastImageEntry)
        return -1;
    // The count before appending is the new image's index, which is what Image() looks up later.
    const std::int32_t handle = std::int32_t(images_.Count());
    CAdvImage* image = images_.Append();
    image->SetTexture(entry, source);
    image->priority = belowPortraits ? CAdvImage::kBelowPortraits : 0;
    imageOrder_.push_back(image);
    flags_ |= ImagesUnsorted;
    return handle;
}

void AdventurePlayer::SetImagePriority(std::int32_t index, std::int32_t priority)
{
    CAdvImage* image = Image(index);
    if (!image)
        return;
    // The unsigned cast turns a negative priority into a huge number, so -1 ends at the maximum,
    // 32767, as 40000 does. Of the old value only kBelowPortraits survives, so the side of the
    // portraits chosen in AddImage is kept.
    const std::uint32_t low = std::min<std::uint32_t>(std::uint32_t(priority), 0x7FFF);
    image->priority = std::uint16_t((image->priority & CAdvImage::kBelowPortraits) | low);
    flags_ |= ImagesUnsorted;
}

void AdventurePlayer::FadeIn(float red, float green, float blue, float seconds, bool ownLayer)
{
    Kavra::ScreenFade& fade = ownLayer ? fade_ : GameFade();
    fade.FadeIn(seconds, red, green, blue);
}

void AdventurePlayer::FadeOut(float red, float green, float blue, float seconds, bool ownLayer)
{
    Kavra::ScreenFade& fade = ownLayer ? fade_ : GameFade();
    fade.FadeOut(seconds, red, green, blue);
    // Only a timed fade on the game's layer sets the finish time; one on the story's own layer
    // leaves it unchanged.
    if (!ownLayer && seconds > 0)
        finishFadeTime = seconds;
}

AdvTextureSlot* AdventurePlayer::RuleImage(std::int32_t ruleId)
{
    const std::int32_t entry = ruleId + kFirstRuleEntry;
    if (entry < 0 || entry > kLastRuleEntry)
        return nullptr;
    AdvTextureStreamer& streamer = AdvTextureStreamer::Instance();
    // A rule picture already requested is reused, so ruleImages_ holds one slot per entry however
    // often a scene repeats the effect.
    for (AdvTextureSlot* slot : ruleImages_)
        if (slot && slot->entry == entry)
            return slot;
    AdvTextureSlot* slot = streamer.Request(entry);
    if (!slot)
        return nullptr;
    ruleImages_.Append(slot);
    // The callers take the slot's texture straight away, so it has to be loaded before it is
    // returned.
    streamer.EnsureLoaded(slot);
    return slot;
}

void AdventurePlayer::StartCrossFade(std::int32_t ruleId, const float* color, float vague, float duration,
                                     float scaleX, float scaleY)
{
    // Without the post effect the sign of the duration picks the direction: 2 fades out over two
    // seconds, -2 fades in over two. The rule, softness and scales go unused.
    if (!postEffect_->IsOn()) {
        if (duration >= 0)
            fade_.FadeOut(duration, color[0], color[1], color[2]);
        else
            fade_.FadeIn(-duration, color[0], color[1], color[2]);
        return;
    }
    AdvTextureSlot* rule = RuleImage(ruleId);
    if (!rule)
        return;
    postEffect_->TransFade().Set(AdvTextureStreamer::Instance().TextureOf(rule), color[0] * 255, color[1] * 255,
                                 color[2] * 255, vague, duration, scaleX, scaleY);
    finishFadeTime = duration;
    // Puts the story's own layer at rest, so a colour fade started earlier does not run alongside
    // the rule fade.
    fade_.state = Kavra::ScreenFade::Idle;
    fade_.blendMode = 2;
}

void AdventurePlayer::StartTransition(std::int32_t ruleId, float vague, float duration, float scaleX, float scaleY)
{
    if (!postEffect_->IsOn()) {
        if (duration >= 0)
            fade_.FadeOut(duration, 0, 0, 0);
        else
            fade_.FadeIn(-duration, 0, 0, 0);
        return;
    }
    AdvTextureSlot* rule = RuleImage(ruleId);
    if (!rule)
        return;
    postEffect_->Transition().Set(AdvTextureStreamer::Instance().TextureOf(rule), vague, duration, scaleX, scaleY);
    flags_ |= NoFinishFade;
    finishFadeTime = duration;
}

void AdventurePlayer::Wait(float seconds, bool unskippable)
{
    if (state_ < AdvState::AfterYield)
        return;
    if (unskippable)
        seconds = TakeUnskippableTime(seconds);
    // OnWait and OnMovie both read WaitUnskippable, so a skippable wait must clear what an earlier
    // step left. An unskippable one also ends fast-forward.
    flags_ = std::uint16_t(unskippable ? (flags_ | WaitUnskippable) & ~FastForward : flags_ & ~WaitUnskippable);
    window_.Close(true);
    waitDuration_ = seconds;
    state_ = AdvState::Wait;
}

float AdventurePlayer::TakeUnskippableTime(float seconds)
{
    if (!(seconds > 0)) // nothing to wait (NaN included), and nothing given back to the total
        return 0;
    if (seconds > kLongestUnskippableWait) {
        char text[96];
        std::snprintf(text, sizeof text, ": an unskippable wait of %g seconds waits %g", static_cast<double>(seconds),
                      static_cast<double>(kLongestUnskippableWait));
        LuaWarnOnce(ScriptWhere() + text);
        seconds = kLongestUnskippableWait;
    }
    if (seconds > unskippableLeft_) {
        // A loop of waits each inside the limit would hold the screen for hours: past the
        // story's total, no key is needed, since the waits no longer hold it.
        char text[112];
        std::snprintf(text, sizeof text,
                      ": the story's unskippable waits pass %g seconds in all: the rest are not waited",
                      static_cast<double>(kLongestUnskippableWait));
        LuaWarnOnce(ScriptWhere() + text);
        seconds = unskippableLeft_;
    }
    // Both limits have been applied, so the remainder cannot fall below zero. Waits of 50 and 30
    // seconds get 50 and then 10; later ones get 0.
    unskippableLeft_ -= seconds;
    return seconds;
}

void AdventurePlayer::WaitAnimation(std::int32_t imageIndex)
{
    if (state_ < AdvState::AfterYield)
        return;
    window_.Close(true);
    // An index without an image gives null, which OnWaitAnim takes as waiting for all animations.
    waitedImage_ = Image(imageIndex);
    waitedPortrait_ = nullptr;
    state_ = AdvState::WaitAnim;
}

void AdventurePlayer::WaitForPictures(CAdvImage* image)
{
    if (state_ < AdvState::AfterYield)
        return;
    window_.Close(true);
    waitedImage_ = image;
    waitedPortrait_ = nullptr;
    state_ = AdvState::WaitAnim;
}

void AdventurePlayer::WaitForPortrait(std::int32_t slot)
{
    if (state_ < AdvState::AfterYield)
        return;
    window_.Close(true);
    waitedImage_ = nullptr;
    // A slot out of range also falls back to waiting for everything. OnWaitAnim tests the portrait
    // before the image, so the other wait methods clear this pointer.
    waitedPortrait_ = slot >= 0 && slot < kPortraitSlots ? &portraits_[slot] : nullptr;
    state_ = AdvState::WaitAnim;
}

void AdventurePlayer::SetForceAutoscroll(bool on)
{
    if (state_ < AdvState::AfterYield)
        return;
    if (on) {
        // FastForwardWaits leaves this flag alone while ForceAutoscroll is set, so one left on
        // here would keep hurrying later waits.
        flags_ &= ~FastForward;
        state_ = AdvState::AutoMessage;
        window_.flags |= MessageWindow::ForceAutoscroll;
    } else {
        state_ = AdvState::Message;
        window_.flags &= ~MessageWindow::ForceAutoscroll;
    }
    autoTimer_ = 0;
}

void AdventurePlayer::SetWindowVisible(bool visible)
{
    if (visible) {
        flags_ &= ~WindowClosedByScript;
        window_.Open();
    } else {
        // The flag keeps Reopen from showing the window again after a wait, and lets
        // WindowHiddenByPlayer tell this closing from the player's own.
        flags_ |= WindowClosedByScript;
        window_.Close(true);
    }
}
