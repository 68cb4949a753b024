/*
 * Gives Lua scripts a global table of functions that drive a story scene: text, choices, pictures,
 * sound and waits. A call finds the player through the command object looked up in the Lua state,
 * reads its arguments by position and either passes them to the player or writes picture fields
 * directly. Background animation functions start their tracks at once, while the image ones only
 * collect tracks and cell runs until a separate play function sets them going, so scripts add
 * first and play afterwards. One table of names and functions feeds both the registration and the
 * list of names.
 */
#include "adventure/CAdventureCommand.h"

#include "adventure/AdvPortrait.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/CellRunList.h"
#include "adventure/TweenTrack.h"
#include "app/SoundManager.h"
#include "engine/media/PostEffect.h"

#include <lua.hpp>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Pi / 180: scripts give angles in degrees and the picture fields hold radians, so 90 becomes
// about 1.5708.
constexpr float kDegrees = 0.017453292f;
// 1 / 255, which maps a script colour of 0..255 to 0..1.
constexpr float kColourScale = 0.003921569f;

// Argument readers: integers truncate toward zero, anything but a number reads 0.
std::int32_t Int(lua_State* L, int i)
{
    // The type test is strict: the string "5" reads 0, although Lua itself would convert it. -1.7
    // becomes -1. A missing argument also reads 0, so callers cannot tell it from a real 0.
    return lua_type(L, i) == LUA_TNUMBER ? std::int32_t(std::trunc(lua_tonumber(L, i))) : 0;
}
float Num(lua_State* L, int i)
{
    return lua_type(L, i) == LUA_TNUMBER ? float(lua_tonumber(L, i)) : 0.0f;
}
bool Bool(lua_State* L, int i)
{
    // Lua's own truth rule applies: nil, false and a missing argument are false, while the number
    // 0 is true.
    return lua_toboolean(L, i) != 0;
}
const char* Str(lua_State* L, int i)
{
    // Unlike Int and Num this accepts both types, as lua_isstring also holds for numbers;
    // lua_tostring then turns the number into a string in place on the stack. The text belongs to
    // Lua, so the pointer is good only while the value stays there.
    return lua_isstring(L, i) ? lua_tostring(L, i) : nullptr;
}
/// A colour component 0..255; above 255 or negative (compared as unsigned) counts as 255.
float Colour(lua_State* L, int i)
{
    // 51 gives 0.2 and 300 gives 1. A missing component reads 0, so a colour given without its
    // alpha comes out transparent.
    const std::uint32_t value = std::uint32_t(Int(L, i));
    return float(value > 255 ? 255 : value) * kColourScale;
}

AdventurePlayer* PlayerOf(lua_State* L)
{
    // Null covers two cases, no command in this Lua state and a command without a player; callers
    // treat them alike.
    CAdventureCommand* command = CAdventureCommand::Lookup(L, "AdventureCommand");
    return command ? command->Player() : nullptr;
}

bool ValidTrack(std::int32_t channel, std::int32_t easing)
{
    // Runs on the full 32-bit values, before callers narrow them to 8 bits; after the cast 256
    // would pass as 0.
    return channel >= 0 && channel < TweenChannelCount && easing >= 0 && easing < EasingKindCount;
}

AdvPortrait* PortraitArg(AdventurePlayer* p, lua_State* L)
{
    // A slot outside the range gives null and the callers then do nothing. A missing argument
    // reads 0 and so means the first slot.
    const std::int32_t slot = Int(L, 1);
    return slot >= 0 && slot < AdventurePlayer::kPortraitSlots ? &p->Portrait(slot) : nullptr;
}

CAdvImage* ImageArg(AdventurePlayer* p, lua_State* L)
{
    return p->Image(Int(L, 1));
}

/// Restarts every track of the background when it has a picture and tracks.
void StartBackgroundTracks(CAdvBackground& bg)
{
    // Tracks added while there is no picture stay in the list and start with the next background
    // animation function that finds one.
    if (!bg.texture || bg.tracks.tracks.Empty())
        return;
    // The whole list is rewound, not just the newest track: a shake added halfway through a slide
    // makes the slide begin again as well.
    ResetTweens(bg.tracks);
    bg.flags |= CAdvImage::Visible | CAdvImage::TweenPlaying;
}

void SetFlag(std::uint16_t& flags, std::uint16_t flag, bool on)
{
    flags = std::uint16_t(on ? flags | flag : flags & ~flag);
}

// Each function takes the player first; a missing player makes every function do nothing.
#define ADV_FUNCTION(name) \
    int name(lua_State* L) \
    { \
        AdventurePlayer* p = PlayerOf(L); \
        if (!p) \
            return 0;
// Closes the body that ADV_FUNCTION opens. The returned 0 is the number of results for Lua, so a
// function that hands a value to the script is written out in full instead of using this pair.
#define ADV_END \
    return 0; \
    }

// Registration and loading.
ADV_FUNCTION(RegistBackground) p->SetBackground(Int(L, 1)); ADV_END
ADV_FUNCTION(RegistBackgroundBack) p->SetNextBackground(Int(L, 1)); ADV_END
int RegistPortrait(lua_State* L)
{
    // Written without the macro because the script must get a number even when there is no player.
    // A negative character loads nothing and comes back unchanged; otherwise the result is what
    // LoadPortrait returns, or -1 without a player.
    AdventurePlayer* p = PlayerOf(L);
    const std::int32_t character = Int(L, 1);
    std::int32_t slot = character;
    if (character >= 0)
        slot = p ? p->LoadPortrait(character, Int(L, 2), Int(L, 3), Int(L, 4)) : -1;
    lua_pushnumber(L, slot);
    return 1;
}
ADV_FUNCTION(ReleasePortrait)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->Release();
ADV_END
int RegistImage(lua_State* L)
{
    AdventurePlayer* p = PlayerOf(L);
    // Arguments 2 to 5 are the edges left, top, right and bottom, not a position and a size: a 200
    // by 100 piece at 50, 20 is given as 50, 20, 250, 120.
    const Kavra::Graphics::KaRectF source{float(Int(L, 2)), float(Int(L, 3)), float(Int(L, 4)), float(Int(L, 5))};
    lua_pushnumber(L, p ? p->AddImage(Int(L, 1), source, Bool(L, 6)) : -1);
    return 1;
}

// Messages and choices.
/// The voice a story function names: the voice table's id as given ("None", 0, and anything
/// outside the bank: -1, none).
std::int32_t StoryVoice(lua_State* L, int index)
{
    const std::int32_t id = Int(L, index);
    return id > 0 && id < SoundManager::kVoiceCount ? id : -1;
}
ADV_FUNCTION(Msg)
    if (lua_type(L, 1) == LUA_TSTRING)
        p->ShowMessage(lua_tostring(L, 1), Str(L, 2), StoryVoice(L, 3));
ADV_END
ADV_FUNCTION(Ask)
    if (lua_type(L, 1) != LUA_TSTRING)
        return 0;
    // The first three arguments are the same as for a plain message, so a script has to fill them
    // even when it wants no voice; answers begin at the fourth. Entries that are not strings are
    // skipped without leaving a gap, so the answers after them move up by one.
    p->ShowMessage(lua_tostring(L, 1), Str(L, 2), StoryVoice(L, 3));
    for (int i = 4, top = lua_gettop(L); i <= top; ++i)
        if (lua_type(L, i) == LUA_TSTRING)
            p->Choices().AddAnswer(lua_tostring(L, i));
ADV_END
int Answer(lua_State* L)
{
    AdventurePlayer* p = PlayerOf(L);
    // Reports the cursor as it stands at the moment of the call, and 0 when there is no player.
    lua_pushnumber(L, p ? p->Choices().cursor : 0);
    return 1;
}
ADV_FUNCTION(Bracket)
    const std::int32_t style = Int(L, 1);
    // Any other style leaves the current one in place. The test comes before the cast to 16 bits,
    // which would turn 65536 into 0.
    if (style >= 0 && style <= 3)
        p->Log().SetBracketStyle(std::uint16_t(style));
ADV_END
ADV_FUNCTION(Autoreturn) p->Log().SetWrapping(Bool(L, 1)); ADV_END
ADV_FUNCTION(ForceAutoscroll) p->SetForceAutoscroll(Bool(L, 1)); ADV_END
ADV_FUNCTION(MsgwndVisible) p->SetWindowVisible(Bool(L, 1)); ADV_END
ADV_FUNCTION(Backcolor)
    for (int i = 0; i < 4; ++i)
        p->backColor[i] = Colour(L, i + 1);
    // Whether the colour is shown follows from its alpha alone, so the flag is worked out after
    // the components are stored. Calling with only red, green and blue gives alpha 0 and turns the
    // colour off.
    std::uint16_t flags = p->GetFlags();
    SetFlag(flags, AdventurePlayer::BackColorShown, p->backColor[3] > 0);
    p->SetFlags(flags);
ADV_END

// Screen filters and fades.
ADV_FUNCTION(GrayscaleFilter) p->Effects().ColorTone().SetGrayscale(Num(L, 1), Num(L, 2)); ADV_END
ADV_FUNCTION(SepiaFilter) p->Effects().ColorTone().SetSepia(Num(L, 1), Num(L, 2)); ADV_END
ADV_FUNCTION(MonotoneFilter)
    p->Effects().ColorTone().SetMonotone(Colour(L, 1), Colour(L, 2), Colour(L, 3), Num(L, 5), Num(L, 4));
ADV_END
ADV_FUNCTION(InvertFilter) p->Effects().Invert() = Bool(L, 1); ADV_END
ADV_FUNCTION(GaussianFilter) p->Effects().Blur().SetSigma(Num(L, 1), Num(L, 2)); ADV_END
ADV_FUNCTION(TransfadeFilter)
    const float colour[4] = {Colour(L, 2), Colour(L, 3), Colour(L, 4), 1};
    // The colour comes from arguments 2 to 4 and is always opaque; argument 5 is already the first
    // of the four numbers that follow it.
    p->StartCrossFade(Int(L, 1), colour, Num(L, 5), Num(L, 6), Num(L, 7), Num(L, 8));
ADV_END
ADV_FUNCTION(TransitionFilter) p->StartTransition(Int(L, 1), Num(L, 2), Num(L, 3), Num(L, 4), Num(L, 5)); ADV_END
ADV_FUNCTION(Fadein) p->FadeIn(Colour(L, 2), Colour(L, 3), Colour(L, 4), Num(L, 1), Bool(L, 5)); ADV_END
ADV_FUNCTION(Fadeout) p->FadeOut(Colour(L, 2), Colour(L, 3), Colour(L, 4), Num(L, 1), Bool(L, 5)); ADV_END

// Waiting.
ADV_FUNCTION(Waitanim) p->WaitForPictures(nullptr); ADV_END
ADV_FUNCTION(WaitFunction) p->Wait(Num(L, 1), Bool(L, 2)); ADV_END
ADV_FUNCTION(BgWaitanim) p->WaitForPictures(&p->Background()); ADV_END
ADV_FUNCTION(PortraitWaitanim) p->WaitForPortrait(Int(L, 1)); ADV_END
ADV_FUNCTION(ImageWaitanim) p->WaitAnimation(Int(L, 1)); ADV_END

// Background.
ADV_FUNCTION(BgSwitchNow) p->Background().SwitchNow(); ADV_END
ADV_FUNCTION(BgSwitchFade) p->Background().BeginFade(Num(L, 1)); ADV_END
ADV_FUNCTION(BgSwitchTransition)
    p->Background().BeginTransition(Int(L, 1), Num(L, 2), Num(L, 3), Num(L, 4), Num(L, 5));
ADV_END
ADV_FUNCTION(BgVisible)
    CAdvBackground& bg = p->Background();
    // Without a picture the flag stays as it is, so an empty background is not marked visible.
    if (bg.texture)
        SetFlag(bg.flags, CAdvImage::Visible, Bool(L, 1));
ADV_END
ADV_FUNCTION(BgPosition) p->Background().x = Num(L, 1); p->Background().y = Num(L, 2); ADV_END
ADV_FUNCTION(BgColor)
    for (int i = 0; i < 4; ++i)
        p->Background().color[i] = Colour(L, i + 1);
ADV_END
ADV_FUNCTION(BgAngle) p->Background().angle = Num(L, 1) * kDegrees; ADV_END
ADV_FUNCTION(BgScale) p->Background().scaleX = Num(L, 1); p->Background().scaleY = Num(L, 2); ADV_END
ADV_FUNCTION(BgFlip) SetFlag(p->Background().flags, CAdvImage::Mirrored, Bool(L, 1)); ADV_END
ADV_FUNCTION(BgFadein)
    p->Background().AddFadeIn(0, Num(L, 1));
    // AddFadeIn only adds tracks; this call sets them going and also makes the background visible,
    // so a hidden one needs no separate call before it.
    StartBackgroundTracks(p->Background());
ADV_END
ADV_FUNCTION(BgFadeout)
    CAdvBackground& bg = p->Background();
    // Takes the alpha down by exactly its base value, so 0.5 gets a change of -0.5. At 0 no track
    // is added, but tracks already in the list are still started below.
    if (bg.color[3] > 0)
        bg.tracks.Add(TweenAlpha, EasingEaseIn, -bg.color[3], 0, Num(L, 1));
    StartBackgroundTracks(bg);
ADV_END
ADV_FUNCTION(BgSlide)
    CAdvBackground& bg = p->Background();
    // The time comes first: 2, 100, 0 moves the picture 100 to the right over 2 seconds and adds
    // no vertical track. The distances are relative to the current position.
    const float time = Num(L, 1), dx = Num(L, 2), dy = Num(L, 3);
    if (dx != 0)
        bg.tracks.Add(TweenX, EasingSmooth, dx, 0, time);
    if (dy != 0)
        bg.tracks.Add(TweenY, EasingSmooth, dy, 0, time);
    StartBackgroundTracks(bg);
ADV_END
ADV_FUNCTION(BgShake)
    p->Background().AddShake(Num(L, 2), Num(L, 3), Num(L, 4), 0, Num(L, 1));
    // The shake length is the script's first argument. AddShake takes 0 or less as endless, so
    // such a shake goes on until the tracks are stopped.
    StartBackgroundTracks(p->Background());
ADV_END
ADV_FUNCTION(BgAnim)
    const std::int32_t channel = Int(L, 1), easing = Int(L, 2);
    if (ValidTrack(channel, easing)) {
        // Only the angle channel is converted from degrees, so 180 becomes about 3.1416; amounts
        // for the other channels go in as given.
        const float amount = Num(L, 3) * (channel == TweenAngle ? kDegrees : 1.0f);
        p->Background().tracks.Add(std::uint8_t(channel), std::uint8_t(easing), amount, Num(L, 4), Num(L, 5));
    }
    StartBackgroundTracks(p->Background());
ADV_END
ADV_FUNCTION(BgAnimloop)
    const std::int32_t channel = Int(L, 1), easing = Int(L, 2);
    if (ValidTrack(channel, easing)) {
        const float amount = Num(L, 3) * (channel == TweenAngle ? kDegrees : 1.0f);
        // The script gives a start and the length of one pass, and the end is derived from them:
        // start 1 and period 2 make a pass from 1 to 3.
        const float start = Num(L, 4), period = Num(L, 5);
        p->Background().tracks.AddLooping(std::uint8_t(channel), std::uint8_t(easing), amount, period, start,
                                          start + period);
    }
    StartBackgroundTracks(p->Background());
ADV_END
ADV_FUNCTION(BgAnimstop)
    p->Background().Commit();
    // The background functions restart the whole track list, so tracks left in it would play
    // again, on top of the baked values, at the next animation call.
    p->Background().ClearTweens();
ADV_END

// Portraits.
ADV_FUNCTION(PortraitPosition)
    if (AdvPortrait* portrait = PortraitArg(p, L)) {
        portrait->x = Num(L, 2);
        portrait->y = Num(L, 3);
    }
ADV_END
int PortraitGetposition(lua_State* L)
{
    AdventurePlayer* p = PlayerOf(L);
    AdvPortrait* portrait = p ? PortraitArg(p, L) : nullptr;
    // The script receives one number, the x position; it is 0 for a slot out of range or without a
    // player.
    lua_pushnumber(L, portrait ? portrait->x : 0);
    return 1;
}
ADV_FUNCTION(PortraitVisible)
    AdvPortrait* portrait = PortraitArg(p, L);
    // A portrait without poses is left untouched, flag and alpha both.
    if (!portrait || !portrait->HasPoses())
        return 0;
    const bool on = Bool(L, 2);
    portrait->flags = std::uint8_t(on ? portrait->flags | AdvPortrait::Visible : portrait->flags & ~AdvPortrait::Visible);
    // The alpha is set along with the flag, so showing a half-transparent portrait makes it fully
    // opaque, and hiding one loses the alpha it had.
    portrait->color[3] = on ? 1.0f : 0.0f;
ADV_END
ADV_FUNCTION(PortraitPose)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->SetPose(Int(L, 2));
ADV_END
int PortraitGetpose(lua_State* L)
{
    AdventurePlayer* p = PlayerOf(L);
    AdvPortrait* portrait = p ? PortraitArg(p, L) : nullptr;
    lua_pushinteger(L, portrait ? portrait->poseIndex : 0);
    return 1;
}
ADV_FUNCTION(PortraitFace)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->SetFace(Int(L, 2), Int(L, 3));
ADV_END
ADV_FUNCTION(PortraitColor)
    if (AdvPortrait* portrait = PortraitArg(p, L)) {
        for (int i = 0; i < 3; ++i)
            portrait->color[i] = Colour(L, i + 2);
        // There is no alpha argument here. A portrait that portrait_visible had made transparent
        // gets its alpha of 1 back, though its Visible flag does not change.
        portrait->color[3] = 1;
    }
ADV_END
ADV_FUNCTION(PortraitScale)
    if (AdvPortrait* portrait = PortraitArg(p, L)) {
        portrait->scaleX = Num(L, 2);
        portrait->scaleY = Num(L, 3);
    }
ADV_END
int PortraitGetscale(lua_State* L)
{
    AdventurePlayer* p = PlayerOf(L);
    AdvPortrait* portrait = p ? PortraitArg(p, L) : nullptr;
    // Without a portrait nothing is returned and the script sees nil, whereas the position and
    // pose queries answer 0 in that case.
    if (!portrait)
        return 0;
    lua_pushnumber(L, portrait->scaleX);
    lua_pushnumber(L, portrait->scaleY);
    return 2;
}
ADV_FUNCTION(PortraitFlip)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->flags = std::uint8_t(Bool(L, 2) ? portrait->flags | AdvPortrait::Mirrored
                                                  : portrait->flags & ~AdvPortrait::Mirrored);
ADV_END
int PortraitIsflip(lua_State* L)
{
    AdventurePlayer* p = PlayerOf(L);
    AdvPortrait* portrait = p ? PortraitArg(p, L) : nullptr;
    lua_pushboolean(L, portrait && (portrait->flags & AdvPortrait::Mirrored));
    return 1;
}
ADV_FUNCTION(PortraitFocus)
    const std::int32_t slot = Int(L, 1);
    // Slots above 3 are all passed as 4, so 7 becomes 4; a negative slot goes through unchanged.
    p->SetSpeaker(slot > 3 ? 4 : slot);
ADV_END
ADV_FUNCTION(PortraitUnfocus)
    for (int i = 0; i < AdventurePlayer::kPortraitSlots; ++i)
        for (int c = 0; c < 3; ++c)
            p->Portrait(i).color[c] = 0.5f;
ADV_END
ADV_FUNCTION(PortraitTopmost) p->BringPortraitToFront(Int(L, 1)); ADV_END
ADV_FUNCTION(PortraitBtmmost) p->SendPortraitToBack(Int(L, 1)); ADV_END
ADV_FUNCTION(PortraitFadein)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->FadeIn(Num(L, 2));
ADV_END
ADV_FUNCTION(PortraitFadeout)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->FadeOut(Num(L, 2));
ADV_END
ADV_FUNCTION(PortraitSlidein)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->SlideIn(Num(L, 2), Num(L, 3), Bool(L, 4));
ADV_END
ADV_FUNCTION(PortraitSlideout)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->SlideOut(Num(L, 2), Bool(L, 3));
ADV_END
ADV_FUNCTION(PortraitSlide)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->SlideTo(Num(L, 2), Num(L, 3));
ADV_END
ADV_FUNCTION(PortraitShake)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->Shake(Num(L, 2), Num(L, 3), Num(L, 4));
ADV_END
ADV_FUNCTION(PortraitAnim)
    const std::int32_t channel = Int(L, 2), easing = Int(L, 3);
    if (AdvPortrait* portrait = PortraitArg(p, L); portrait && ValidTrack(channel, easing))
        portrait->AddTween(std::uint8_t(channel), std::uint8_t(easing), Num(L, 4), Num(L, 5), Num(L, 6));
ADV_END
ADV_FUNCTION(PortraitAnimloop)
    const std::int32_t channel = Int(L, 2), easing = Int(L, 3);
    if (AdvPortrait* portrait = PortraitArg(p, L); portrait && ValidTrack(channel, easing))
        portrait->AddLoopTween(std::uint8_t(channel), std::uint8_t(easing), Num(L, 4), Num(L, 5), Num(L, 6));
ADV_END
ADV_FUNCTION(PortraitAnimstop)
    if (AdvPortrait* portrait = PortraitArg(p, L))
        portrait->Commit(false);
ADV_END

// Images.
#define ADV_IMAGE(name) \
    ADV_FUNCTION(name) \
        CAdvImage* image = ImageArg(p, L); \
        if (!image) \
            return 0;

ADV_IMAGE(ImageVisible)
    if (image->texture)
        SetFlag(image->flags, CAdvImage::Visible, Bool(L, 2));
ADV_END
ADV_IMAGE(ImagePosition) image->x = Num(L, 2); image->y = Num(L, 3); ADV_END
ADV_IMAGE(ImageCenter)
    image->centreX = Num(L, 2) - (image->source.left + image->source.right) / 2;
    // The script names a point in texture coordinates, and the field stores its distance from the
    // middle of the source. With top 100 and bottom 300, a point at y 100 gives -100, the upper
    // edge. The source rectangle therefore has to be set before this call.
    image->centreY = Num(L, 3) - (image->source.top + image->source.bottom) / 2;
ADV_END
ADV_IMAGE(ImageCenteroffset) image->centreX = Num(L, 2); image->centreY = Num(L, 3); ADV_END
ADV_IMAGE(ImageColor)
    for (int i = 0; i < 4; ++i)
        image->color[i] = Colour(L, i + 2);
ADV_END
ADV_IMAGE(ImageAngle)
    if (image->texture)
        image->angle = Num(L, 2) * kDegrees;
ADV_END
ADV_IMAGE(ImageScale) image->scaleX = Num(L, 2); image->scaleY = Num(L, 3); ADV_END
ADV_IMAGE(ImageFlip)
    if (image->texture)
        SetFlag(image->flags, CAdvImage::Mirrored, Bool(L, 2));
ADV_END
ADV_FUNCTION(ImagePriority) p->SetImagePriority(Int(L, 1), Int(L, 2)); ADV_END
ADV_IMAGE(ImageFadein) image->AddFadeIn(Num(L, 2), Num(L, 3)); ADV_END
ADV_IMAGE(ImageFadeout) image->AddFadeOut(Num(L, 2), Num(L, 3)); ADV_END
ADV_IMAGE(ImageSlide)
    const float start = Num(L, 2), end = Num(L, 3), dx = Num(L, 4), dy = Num(L, 5);
    // Here start and end come before the distances, unlike the background slide with its single
    // time. A distance of 0 adds no track, and an image that is not playing stays still until
    // image_animplay.
    if (dx != 0)
        image->tracks.Add(TweenX, EasingSmooth, dx, start, end);
    if (dy != 0)
        image->tracks.Add(TweenY, EasingSmooth, dy, start, end);
ADV_END
ADV_IMAGE(ImageShake) image->AddShake(Num(L, 4), Num(L, 5), Num(L, 6), Num(L, 2), Num(L, 3)); ADV_END
ADV_IMAGE(ImageAnim)
    const std::int32_t channel = Int(L, 2), easing = Int(L, 3);
    if (ValidTrack(channel, easing))
        image->tracks.Add(std::uint8_t(channel), std::uint8_t(easing),
                          Num(L, 4) * (channel == TweenAngle ? kDegrees : 1.0f), Num(L, 5), Num(L, 6));
ADV_END
ADV_IMAGE(ImageAnimloop)
    const std::int32_t channel = Int(L, 2), easing = Int(L, 3);
    // The sixth argument is the length of a pass, not its end: start 2 and period 3 give a pass
    // from 2 to 5.
    const float start = Num(L, 5), period = Num(L, 6);
    if (ValidTrack(channel, easing))
        image->tracks.AddLooping(std::uint8_t(channel), std::uint8_t(easing),
                                 Num(L, 4) * (channel == TweenAngle ? kDegrees : 1.0f), period, start, start + period);
ADV_END
ADV_IMAGE(ImageAnimplay)
    if (!image->texture || image->tracks.tracks.Empty())
        return 0;
    // Rewinds before the playing bit is set, so calling this on an image already in motion starts
    // its tracks over.
    ResetTweens(image->tracks);
    image->flags |= CAdvImage::Visible | CAdvImage::TweenPlaying;
    // The bit is only switched on here. Committing or clearing the tracks takes it off again.
    if (Bool(L, 2))
        image->flags |= CAdvImage::TweenLoopAll;
ADV_END
ADV_IMAGE(ImageAnimstop) image->Commit(); ADV_END
ADV_IMAGE(ImageAnimclear) image->ClearTweens(); ADV_END
ADV_IMAGE(ImageCellanim)
    const std::int32_t first = Int(L, 4), last = Int(L, 5);
    const std::int32_t width = Int(L, 2), height = Int(L, 3);
    // The limits match the narrower types of the casts below: cell numbers must fit 8 bits and
    // sizes 16. A cell number of 256 would otherwise wrap to 0, and a size of 0 or less is refused
    // as well.
    if (first < 0 || first > 255 || last < 0 || last > 255 || width <= 0 || height <= 0 || width > 0xFFFF ||
        height > 0xFFFF)
        return 0;
    // The width of the source is read at the time of the call, so the image needs its rectangle
    // before runs are added.
    AddCellRun(image->cells, std::uint16_t(width), std::uint16_t(height), std::uint8_t(first), std::uint8_t(last),
               Num(L, 6), image->source.right - image->source.left);
ADV_END
ADV_IMAGE(ImageCellanimplay)
    if (!image->texture || image->cells.runs.Empty())
        return 0;
    // Runs begin from the start at every play call, in the same way as the tracks in
    // image_animplay.
    ResetCells(image->cells);
    image->flags |= CAdvImage::Visible | CAdvImage::CellPlaying;
    if (Bool(L, 2))
        image->flags |= CAdvImage::CellLoop;
ADV_END
ADV_IMAGE(ImageCellanimstop) image->StopCells(); ADV_END

// Sound, voice and movie.
ADV_FUNCTION(BgmPlay)
    if (SoundManager* sound = p->Sound())
        sound->PlayBGM(Int(L, 1), Num(L, 2));
    // Set on every call with a player, even when there is no sound manager to play the music.
    p->SetFlags(std::uint16_t(p->GetFlags() | AdventurePlayer::FixedStepNext));
ADV_END
ADV_FUNCTION(BgmStop)
    if (SoundManager* sound = p->Sound())
        sound->StopBGM(float(Int(L, 1)));
ADV_END
int BgmPlaying(lua_State* L)
{
    AdventurePlayer* p = PlayerOf(L);
    SoundManager* sound = p ? p->Sound() : nullptr;
    lua_pushboolean(L, sound && sound->IsBGMPlaying());
    return 1;
}
// Effects and voices are queued with the player, while music goes straight to the sound manager.
ADV_FUNCTION(SePlay) p->QueueSound(SoundRequest::SoundEffect, std::uint16_t(Int(L, 1)), Num(L, 2)); ADV_END
ADV_FUNCTION(VoicePlay)
    if (const std::int32_t voice = StoryVoice(L, 1); voice >= 0)
        p->QueueSound(SoundRequest::Voice, std::uint16_t(voice), Num(L, 2));
ADV_END
ADV_FUNCTION(PlayMovie) p->PlayMovie(Int(L, 1), Bool(L, 2)); ADV_END

struct Entry {
    // Key of the function in the script table. It points to a string literal, so the pointers
    // handed out by FunctionNames stay valid for the whole run.
    const char* name;
    lua_CFunction function;
};

// The order here is the order FunctionNames reports. A new script function needs a line in this
// table and a matching change of kFunctionCount.
const Entry kFunctions[] = {
    {"regist_background", RegistBackground}, {"regist_background_back", RegistBackgroundBack},
    {"regist_portrait", RegistPortrait}, {"release_portrait", ReleasePortrait}, {"regist_image", RegistImage},
    {"msg", Msg}, {"ask", Ask}, {"answer", Answer}, {"bracket", Bracket}, {"autoreturn", Autoreturn},
    {"force_autoscroll", ForceAutoscroll}, {"msgwnd_visible", MsgwndVisible}, {"backcolor", Backcolor},
    {"grayscale_filter", GrayscaleFilter}, {"sepia_filter", SepiaFilter}, {"monotone_filter", MonotoneFilter},
    {"invert_filter", InvertFilter}, {"gaussian_filter", GaussianFilter}, {"transfade_filter", TransfadeFilter},
    {"transition_filter", TransitionFilter}, {"fadein", Fadein}, {"fadeout", Fadeout},
    {"waitanim", Waitanim}, {"wait", WaitFunction}, {"bg_waitanim", BgWaitanim},
    {"portrait_waitanim", PortraitWaitanim}, {"image_waitanim", ImageWaitanim},
    {"bg_switch_now", BgSwitchNow}, {"bg_switch_fade", BgSwitchFade}, {"bg_switch_transition", BgSwitchTransition},
    {"bg_visible", BgVisible}, {"bg_position", BgPosition}, {"bg_color", BgColor}, {"bg_angle", BgAngle},
    {"bg_scale", BgScale}, {"bg_flip", BgFlip}, {"bg_fadein", BgFadein}, {"bg_fadeout", BgFadeout},
    {"bg_slide", BgSlide}, {"bg_shake", BgShake}, {"bg_anim", BgAnim}, {"bg_animloop", BgAnimloop},
    {"bg_animstop", BgAnimstop},
    {"portrait_position", PortraitPosition}, {"portrait_getposition", PortraitGetposition},
    {"portrait_visible", PortraitVisible}, {"portrait_pose", PortraitPose}, {"portrait_getpose", PortraitGetpose},
    {"portrait_face", PortraitFace}, {"portrait_color", PortraitColor}, {"portrait_scale", PortraitScale},
    {"portrait_getscale", PortraitGetscale}, {"portrait_flip", PortraitFlip}, {"portrait_isflip", PortraitIsflip},
    {"portrait_focus", PortraitFocus}, {"portrait_unfocus", PortraitUnfocus}, {"portrait_topmost", PortraitTopmost},
    {"portrait_btmmost", PortraitBtmmost}, {"portrait_fadein", PortraitFadein}, {"portrait_fadeout", PortraitFadeout},
    {"portrait_slidein", PortraitSlidein}, {"portrait_slideout", PortraitSlideout}, {"portrait_slide", PortraitSlide},
    {"portrait_shake", PortraitShake}, {"portrait_anim", PortraitAnim}, {"portrait_animloop", PortraitAnimloop},
    {"portrait_animstop", PortraitAnimstop},
    {"image_visible", ImageVisible}, {"image_position", ImagePosition}, {"image_center", ImageCenter},
    {"image_centeroffset", ImageCenteroffset}, {"image_color", ImageColor}, {"image_angle", ImageAngle},
    {"image_scale", ImageScale}, {"image_flip", ImageFlip}, {"image_priority", ImagePriority},
    {"image_fadein", ImageFadein}, {"image_fadeout", ImageFadeout}, {"image_slide", ImageSlide},
    {"image_shake", ImageShake}, {"image_anim", ImageAnim}, {"image_animloop", ImageAnimloop},
    {"image_animplay", ImageAnimplay}, {"image_animstop", ImageAnimstop}, {"image_animclear", ImageAnimclear},
    {"image_cellanim", ImageCellanim}, {"image_cellanimplay", ImageCellanimplay},
    {"image_cellanimstop", ImageCellanimstop},
    {"bgm_play", BgmPlay}, {"bgm_stop", BgmStop}, {"bgm_playing", BgmPlaying}, {"se_play", SePlay},
    {"voice_play", VoicePlay}, {"play_movie", PlayMovie},
};
// FunctionNames copies exactly kFunctionCount entries. With a shorter table it would read past the
// end, and with a longer one it would drop names, so the build stops when the two differ.
static_assert(std::size(kFunctions) == CAdventureCommand::kFunctionCount);

} // namespace

bool CAdventureCommand::Register(lua_State* state)
{
    // The name goes on the stack first and the table above it, the order lua_settable expects. It
    // pops both at the end, which leaves the stack as it was found.
    lua_pushstring(state, "AdvSys");
    lua_newtable(state);
    for (const Entry& entry : kFunctions) {
        // With the function on top the table sits at -2; lua_setfield pops the function, so the
        // table is on top again for the next entry.
        lua_pushcfunction(state, entry.function);
        lua_setfield(state, -2, entry.name);
    }
    // Stores the table as a global variable and replaces a value that already had this name. The
    // globals pseudo-index belongs to Lua 5.1; later versions dropped it.
    lua_settable(state, LUA_GLOBALSINDEX);
    return true;
}

const char* const* CAdventureCommand::FunctionNames()
{
    // Built once, on the first call, and kept for the life of the program, so the returned pointer
    // needs no release. The list has no null at its end: a reader has to stop after kFunctionCount
    // names.
    static const auto names = [] {
        std::array<const char*, kFunctionCount> list{};
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = kFunctions[i].name;
        return list;
    }();
    return names.data();
}
