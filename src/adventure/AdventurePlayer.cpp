/*
 * Runs a story script as a Lua coroutine and shows what it sets up: messages, pictures, sounds,
 * fades and movies. Open prepares the streamer, log and movie player; StartScript then runs a
 * function up to its first yield. From there Update steps the effects and calls the handler of the
 * current state, and ResumeScript ends what is still moving and continues the script. Finish
 * clears the scene and returns to Open for another script, while Close gives everything up.
 * state_, flags_ and pagesLeft tie these steps together.
 */
#include "adventure/AdventurePlayer.h"

#include "adventure/AdvTextureStreamer.h"
#include "app/AdvVoiceNames.h"
#include "adventure/CAdventureCommand.h"
#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"
#include "app/SoundManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/CTexCache.h"
#include "engine/media/PostEffect.h"
#include "engine/media/TheoraPlayer.h"

#include <lua.hpp>

#include <algorithm>

namespace {

/// The window texture's icons: entry 0 is the voice icon of speaker lines.
constexpr Kavra::Graphics::KaRectF kWindowIcons[] = {{96, 96, 128, 128}};
// Replaces the measured time in the update after a sound was started, so a slow start of the sound
// does not make animations jump ahead.
constexpr float kFixedStep = 1.0f / 60.0f;

// Covered is a resting state like Idle: the screen stays hidden but nothing moves, so waits for a
// fade must not wait for it.
bool FadeRuns(const Kavra::ScreenFade& fade)
{
    return fade.state != Kavra::ScreenFade::Idle && fade.state != Kavra::ScreenFade::Covered;
}

// The colour is left as it was; callers that depend on it set it themselves.
void ClearFade(Kavra::ScreenFade& fade)
{
    fade.state = Kavra::ScreenFade::Idle;
    fade.blendMode = 2;
    fade.elapsed = fade.duration = 0;
}

} // namespace

AdventurePlayer::AdventurePlayer(IGameServices& services)
    : services_(services), postEffect_(std::make_unique<Kavra::Media::PostEffect>())
{
    overlay_.player = nullptr;
    fade_.color[3] = 1;
}

AdventurePlayer::~AdventurePlayer()
{
    // Close still walks ruleImages_ to give the slots back, so it has to run before the lists are
    // freed.
    Close();
    images_.Free();
    ruleImages_.Free();
    sounds_.clear();
    log_.Clear();
}

// Works only from Closed. The streamer is opened first and closed again if the fonts or the log
// fail, so a false result leaves the player closed.
bool AdventurePlayer::Open(ScriptManager& scripts, Kavra::FileArchiver::KaArchiveManager& parent,
                           Kavra::FontLib::CBmpFont* fonts)
{
    if (state_ != AdvState::Closed)
        return false;
    Kavra::Graphics::IKavraRenderer* renderer = services_.GetRenderer();
    if (!AdvTextureStreamer::Instance().Open(parent, renderer ? renderer->GetTextureManager() : nullptr))
        return false;
    if (!fonts || !log_.Init(fonts)) {
        AdvTextureStreamer::Instance().Close();
        return false;
    }
    fonts_ = fonts;
    parent_ = &parent;
    log_.SetRubyFont(2);
    log_.SetIconDrawer(services_.GetSpriteDraw());
    log_.SetIconTexture(nullptr);
    log_.SetIconTable(kWindowIcons, 1);
    // Close replaces these objects with fresh ones, which loses their pointers, so each Open has
    // to bind them again.
    window_.log = &log_;
    backlog_.log = &log_;
    overlay_.player = this;
    auto* command = new CAdventureCommand(this);
    // The command is deleted here only when the script manager does not take it.
    if (!scripts.AddCommand(command))
        delete command;
    postEffect_->Initialize(renderer);
    movie_ = std::make_unique<Kavra::Media::TheoraPlayer>();
    movie_->SetVolume(Setting().BGMVolume / 100.0f);
    state_ = AdvState::Open;
    return true;
}

void AdventurePlayer::RegisterVoiceEnum(lua_State* state)
{
    AdvVoiceNames::Register(state);
}

// True means the script has yielded and is waiting. False covers a refused start, which changes
// nothing, but also a script that failed or ran to its end without yielding; those two have
// already been through Finish.
bool AdventurePlayer::StartScript(const std::vector<ScriptArgument>* arguments, CoroutineHandle* thread, const char* name)
{
    if (state_ != AdvState::Open || !name || !thread || !thread->thread)
        return false;
    // Finish and OnLostDevice leave the streamer paused, so loading has to be allowed again before
    // the script asks for pictures.
    AdvTextureStreamer::Instance().Resume();
    thread_ = thread;
    for (int i = 0; i < kPortraitSlots; ++i)
        portraitOrder_[i] = &portraits_[i];
    // Images that exist before the script runs outlive it; Finish uses this count to drop the
    // rest.
    keptImages_ = std::uint16_t(images_.Count());
    // Set before the script runs, so that a state chosen during the run is not overwritten
    // afterwards.
    state_ = AdvState::AfterYield;
    scriptName_ = name;
    lua_State* L = thread->thread;
    // Lua expects the function below its arguments on the coroutine's stack, so it is pushed
    // first, and count covers the arguments alone.
    LuaRawGlobal(L, name);
    const std::int32_t count = arguments ? LuaPushArguments(thread, *arguments) : 0;
    storyRun_ = {};
    unskippableLeft_ = kLongestUnskippableWait;
    const int result = LuaResume(L, count, &storyRun_);
    if (result == LUA_YIELD) {
        lua_settop(L, 0);
        SortImages();
        ApplySettings();
        choices_.flags &= ~ChoiceBox::Hidden;
        return true;
    }
    if (result != 0) {
        // The message is the top value of the coroutine's stack, so it must be read before the
        // stack is cleared.
        ReportScriptError(L);
        lua_settop(L, 0);
    }
    Finish();
    return false;
}

// Turns one page per call and continues the script only after the last. With three pages waiting,
// the first two calls bring pagesLeft to 2 and 1 and return, and the third reaches 0 and resumes.
// Animations, fades and waits are brought to their end on every call, so the script goes on from a
// settled picture.
void AdventurePlayer::ResumeScript()
{
    window_.NextPage();
    if (pagesLeft > 0)
        --pagesLeft;
    CompleteAnimations();
    // Each running fade jumps to the state it was heading for: fading in ends with a clear screen,
    // fading out with a fully opaque one.
    if (fade_.state == Kavra::ScreenFade::FadingIn) {
        fade_.state = Kavra::ScreenFade::Idle;
        fade_.blendMode = 2;
    } else if (fade_.state == Kavra::ScreenFade::FadingOut) {
        fade_.state = Kavra::ScreenFade::Covered;
        fade_.color[3] = 1;
    }
    fade_.elapsed = fade_.duration = 0;
    Kavra::Media::TransFadeEffect& crossFade = postEffect_->TransFade();
    // A cross fade that has begun leaves the screen covered in its back colour. Progress and
    // colour are read before Complete finishes the effects, and fade_ then holds the cover.
    if (crossFade.IsOn() && crossFade.Progress() > 0) {
        fade_.state = Kavra::ScreenFade::Covered;
        const auto& colour = crossFade.BackColour();
        std::copy(colour.begin(), colour.begin() + 3, fade_.color);
        fade_.color[3] = 1;
    }
    postEffect_->Complete();
    GiveBackRules();
    waitTimer_ = waitDuration_ = 0;
    if (pagesLeft > 0)
        return; // the next page of the same message
    if (!thread_ || !thread_->thread) {
        window_.Close(true);
        state_ = AdvState::End;
        return;
    }
    lua_State* L = thread_->thread;
    const int result = LuaResume(L, 0, &storyRun_);
    // Unlike StartScript, a script that ends or fails here does not go through Finish at once; the
    // window closes and state_ moves to End.
    if (result != LUA_YIELD) {
        if (result != 0)
            ReportScriptError(L);
        lua_settop(L, 0);
        window_.Close(true);
        state_ = AdvState::End;
        return;
    }
    lua_settop(L, 0);
    // Sorting is left until the script yields, so a script that adds or reorders several images
    // costs one sort.
    if (flags_ & ImagesUnsorted)
        SortImages();
    if (flags_ & FastForward)
        window_.RevealAll();
}

void AdventurePlayer::ReportScriptError(lua_State* thread) const
{
    LuaReportError(ScriptWhere().c_str(), LuaErrorText(thread, -1).c_str());
}

// With place P and function F this gives "P, function F", and without a place just "function F".
std::string AdventurePlayer::ScriptWhere() const
{
    return (scriptPlace_.empty() ? std::string() : scriptPlace_ + ", ") + "function " + scriptName_;
}

// Higher priorities come first and so are drawn first, further back. The stable sort keeps images
// of equal priority in the order of images_. The list holds plain pointers, so it must be rebuilt
// or cleared whenever images go away.
void AdventurePlayer::SortImages()
{
    imageOrder_.clear();
    for (CAdvImage& image : images_)
        imageOrder_.push_back(&image);
    std::stable_sort(imageOrder_.begin(), imageOrder_.end(),
                     [](const CAdvImage* a, const CAdvImage* b) { return a->priority > b->priority; });
    flags_ &= ~ImagesUnsorted;
}

// A negative voice means a line without one. Fast-forward keeps the voice from being queued, but
// its number still goes into the log.
void AdventurePlayer::ShowMessage(const char* text, const char* name, std::int32_t voice)
{
    if (voice >= 0 && !(flags_ & FastForward))
        QueueSound(SoundRequest::Voice, std::uint16_t(voice), 0);
    // New pages add to those not yet turned: with none left, a message of three pages gives
    // pagesLeft 3 and lineOffset 2.
    pagesLeft = std::int16_t(pagesLeft + log_.AddSpeakerMessage(text, name, voice));
    window_.lineOffset = pagesLeft - 1;
    // Instant speed shows the whole line from the start; at other speeds the reveal begins at zero
    // characters.
    window_.revealCount = window_.textSpeed == MessageWindow::kInstantSpeed ? window_.LineLength() : 0;
    window_.revealTimer = 0;
    if (!(window_.flags & (MessageWindow::Closed | MessageWindow::Closing)))
        window_.ShowName();
}

void AdventurePlayer::QueueSound(std::uint16_t kind, std::uint16_t id, float delay)
{
    sounds_.push_back({kind, id, delay, 0});
}

// Requests wait until their delay in seconds has passed, so a delay of 0 plays on the next call.
// Those due in the same update start in the order they were queued.
void AdventurePlayer::ProcessSounds(float dt)
{
    bool played = false;
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        it->elapsed += dt;
        if (it->elapsed < it->delay) {
            ++it;
            continue;
        }
        if (SoundManager* sound = Sound()) {
            if (it->kind == SoundRequest::SoundEffect)
                sound->PlaySE(it->id);
            else if (it->kind == SoundRequest::Voice)
                sound->PlayVoice(it->id);
        }
        // Reached without a sound manager too: the request is dropped, so it cannot keep
        // IsVoicePending true. The flag set below takes effect in the next Update, as this one has
        // already chosen its time step.
        played = true;
        it = sounds_.erase(it);
    }
    if (played)
        flags_ |= FixedStepNext;
}

// Queued voices count as well as playing ones; otherwise a wait for the voice could end in the gap
// before ProcessSounds starts it.
bool AdventurePlayer::IsVoicePending() const
{
    for (const SoundRequest& request : sounds_)
        if (request.kind == SoundRequest::Voice)
            return true;
    const SoundManager* sound = Sound();
    return sound && sound->IsVoicePlaying(-1);
}

// Stops what is playing and leaves voices still waiting in sounds_.
void AdventurePlayer::StopVoices()
{
    if (SoundManager* sound = Sound())
        sound->StopSound(-1, SoundCategoryVoice);
}

void AdventurePlayer::PlaySE(std::int32_t id)
{
    if (SoundManager* sound = Sound())
        sound->PlaySE(id);
}

GameSetting& AdventurePlayer::Setting()
{
    return services_.GetSetting();
}

SoundManager* AdventurePlayer::Sound() const
{
    return services_.GetSoundManager();
}

Kavra::ScreenFade& AdventurePlayer::GameFade()
{
    return services_.GetScreenFade();
}

void AdventurePlayer::RequestDeviceReset()
{
    services_.RequestDeviceReset();
}

const Kavra::InputSystem::KaVirtualKey* AdventurePlayer::Keys() const
{
    return services_.GetVirtualKey();
}

// Without a key source the three button tests answer false, so callers need no check of their own.
bool AdventurePlayer::Pressed(std::int32_t button) const
{
    const auto* keys = Keys();
    return keys && keys->IsPressed(button);
}

bool AdventurePlayer::Held(std::int32_t button) const
{
    const auto* keys = Keys();
    return keys && keys->IsDown(button);
}

bool AdventurePlayer::Repeat(std::int32_t button) const
{
    const auto* keys = Keys();
    return keys && keys->IsRepeat(button);
}

// The comparison relies on the order of AdvState, with the states that have no running script
// below AfterYield. Fades and effects step before the handler and pictures after it, so a tween
// begun in a handler moves in the same update while a fade begun there waits for the next.
void AdventurePlayer::Update(float dt)
{
    if (state_ < AdvState::AfterYield)
        return;
    if (flags_ & FixedStepNext) {
        flags_ &= ~FixedStepNext;
        dt = kFixedStep;
    }
    fade_.Update(dt);
    postEffect_->Update(dt);
    ProcessSounds(dt);
    // A null entry is a state without work of its own. The handler is picked once, so a change of
    // state inside it reaches the new handler in the next update.
    if (const Handler handler = kHandlers[state_])
        (this->*handler)(dt);
    background_.Update(dt);
    for (AdvPortrait& portrait : portraits_)
        portrait.Update(dt);
    for (CAdvImage& image : images_)
        image.UpdateAnimation(dt);
}

// Endless animations are left out, since a wait for them would not end. The game's own screen fade
// counts along with the scene's.
bool AdventurePlayer::IsAnimating() const
{
    if (background_.IsAnimatingFinite())
        return true;
    for (const AdvPortrait& portrait : portraits_)
        if (HasUnfinishedFiniteTrack(portrait.tracks))
            return true;
    for (const CAdvImage& image : images_)
        if (image.IsAnimatingFinite())
            return true;
    return FadeRuns(fade_) || postEffect_->IsBusy() || FadeRuns(services_.GetScreenFade());
}

void AdventurePlayer::CompleteAnimations()
{
    background_.Finish();
    // Tweens are cleared only when no endless animation remains, so one that should keep running
    // is not cut off by a page turn.
    if (!background_.HasEndlessAnimation())
        background_.ClearTweens();
    for (AdvPortrait& portrait : portraits_)
        portrait.Commit(true);
    for (CAdvImage& image : images_)
        image.Finish();
}

// Copies the switches to the objects that act on them, so it has to be called after a change, as
// the settings overlay does. The guide bits are inverted: HelpShowing off sets GuideOff.
void AdventurePlayer::ApplySettings()
{
    GameSetting& setting = Setting();
    if (SoundManager* sound = Sound())
        sound->SetVoiceVolume(setting.AdvVoiceVolume / 100.0f);
    flags_ = std::uint16_t(setting.VoiceWait ? flags_ | VoiceWait : flags_ & ~VoiceWait);
    log_.SetHideRuby(!setting.ShowRuby);
    const bool guideOff = !setting.HelpShowing;
    window_.flags = std::uint16_t(guideOff ? window_.flags | MessageWindow::GuideOff : window_.flags & ~MessageWindow::GuideOff);
    backlog_.flags = guideOff ? backlog_.flags | BacklogWindow::GuideOff : backlog_.flags & ~BacklogWindow::GuideOff;
}

// Reads finishFadeTime and the NoFinishFade flag first, because both are cleared further down. The
// fade goes to the game's own ScreenFade, starting from opaque black, so it can carry on after the
// scene is gone.
void AdventurePlayer::Finish()
{
    Kavra::ScreenFade& game = services_.GetScreenFade();
    if (!(flags_ & NoFinishFade)) {
        game.state = Kavra::ScreenFade::FadingIn;
        game.color[0] = game.color[1] = game.color[2] = 0;
        game.color[3] = 1;
        game.duration = finishFadeTime;
    } else {
        ClearFade(game);
    }
    game.elapsed = 0;

    thread_ = nullptr;
    log_.SetBracketStyle(0);
    window_.Reset();
    choices_.Clear();
    backlog_.Reset();
    skipBox_.shown = 0;
    overlay_.flags = 0;
    Setting().Save();

    pagesLeft = 0;
    waitTimer_ = waitDuration_ = fastForwardTimer_ = autoTimer_ = finishFadeTime = 0;
    flags_ = 0;
    std::fill(std::begin(backColor), std::end(backColor), 0.0f);
    background_.Reset();
    for (int i = 0; i < kPortraitSlots; ++i) {
        portraitOrder_[i] = nullptr;
        portraits_[i].Release();
    }
    // Passes the number of images beyond the kept ones: 8 present with 3 kept gives 5. The min
    // keeps the unsigned subtraction from wrapping when fewer than keptImages_ are left.
    images_.Truncate(images_.Count() - std::min<std::uint32_t>(keptImages_, images_.Count()));
    imageOrder_.clear();
    // Kept images return to their default place, colour, size and tracks, so the next script does
    // not inherit this one's changes.
    for (CAdvImage& image : images_) {
        image.x = image.y = 0;
        std::fill(std::begin(image.color), std::end(image.color), 1.0f);
        image.angle = 0;
        image.scaleX = image.scaleY = 1;
        image.flags = 0;
        image.tracks.deltas.fill(0.0f);
        ResetTweens(image.tracks);
        ResetCells(image.cells);
        imageOrder_.push_back(&image);
    }
    GiveBackRules();
    waitedImage_ = nullptr;
    waitedPortrait_ = nullptr;
    sounds_.clear();
    ClearFade(fade_);
    postEffect_->ResetParameters();

    state_ = AdvState::Open;
    savedState_ = 0;
    // Pictures still held are released but queued, and they load again when StartScript resumes
    // the streamer.
    AdvTextureStreamer::Instance().Suspend();
    if (SoundManager* sound = Sound()) {
        const GameSetting& setting = Setting();
        sound->SetBGMVolume(setting.BGMVolume / 100.0f);
        sound->SetSEVolume(setting.SEVolume / 100.0f);
        // During a story voices follow AdvVoiceVolume, set by ApplySettings; here the game's
        // general voice volume takes over again.
        sound->SetVoiceVolume(setting.VoiceVolume / 100.0f);
    }
}

// Each rule image holds one reference to its slot, so the list is cleared right after, or the same
// references would be given back twice.
void AdventurePlayer::GiveBackRules()
{
    for (AdvTextureSlot* slot : ruleImages_)
        AdvTextureStreamer::Instance().GiveBack(slot);
    ruleImages_.Clear();
}

// A second call finds the player closed with no movie player and returns, which lets the
// destructor call it at any time.
void AdventurePlayer::Close()
{
    if (state_ == AdvState::Closed && !movie_)
        return;
    log_.Clear();
    window_ = MessageWindow{};
    choices_ = ChoiceBox{};
    backlog_ = BacklogWindow{};
    skipBox_ = SkipConfirmBox{};
    overlay_ = AdvSettingsOverlay{};
    thread_ = nullptr;
    windowTextures_ = nullptr;
    state_ = AdvState::Closed;
    for (int i = 0; i < kPortraitSlots; ++i) {
        portraits_[i].Release();
        portraitOrder_[i] = nullptr;
    }
    // The order list points into images_, so it is emptied before the images are destroyed.
    imageOrder_.clear();
    images_.DestroyAll();
    background_.Reset();
    GiveBackRules();
    sounds_.clear();
    postEffect_->Reset();
    if (movie_) {
        movie_->RequestStop();
        movie_->Close();
        movie_.reset();
    }
    AdvTextureStreamer::Instance().Close();
}

// Textures are released here and wait in the queue; the streamer stays paused until Resume is
// called.
void AdventurePlayer::OnLostDevice()
{
    AdvTextureStreamer::Instance().Suspend();
    postEffect_->ReleaseWorkTarget();
    if (movie_)
        movie_->ReleaseDeviceObjects(); // made again when a movie opens
}

// Compares addresses, so null or a portrait that is not one of this player's gives -1.
std::int32_t AdventurePlayer::SlotOf(const AdvPortrait* portrait) const
{
    for (int i = 0; i < kPortraitSlots; ++i)
        if (portrait == &portraits_[i])
            return i;
    return -1;
}

// Draws from back to front: colour, background, low images, portraits, the other images, then the
// fade. Effects are applied after these and before the panels, which keeps them off the message
// window and menus.
void AdventurePlayer::Draw()
{
    if (state_ < AdvState::AfterYield)
        return;
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_.GetSpriteDraw();
    if (!drawer)
        return;
    const Kavra::Graphics::KaRectF screen{0, 0, 1280, 720};
    if (state_ == AdvState::Movie && movie_) {
        const float colour[4] = {backColor[0], backColor[1], backColor[2], 1};
        drawer->FillRect(colour, &screen);
        movie_->DrawFrame();
    }
    if (postEffect_->Transition().IsOn())
        postEffect_->CaptureFrame();
    if (flags_ & BackColorShown)
        drawer->FillRect(backColor, &screen);
    background_.Draw(*drawer);
    auto image = imageOrder_.begin();
    // Stops at the first image without the bit, so it depends on SortImages having put those with
    // it in front. The second loop continues from the same place, and each image is drawn once.
    for (; image != imageOrder_.end() && ((*image)->priority & CAdvImage::kBelowPortraits); ++image)
        (*image)->Draw(*drawer);
    for (AdvPortrait* portrait : portraitOrder_)
        if (portrait)
            portrait->Draw(*drawer);
    for (; image != imageOrder_.end(); ++image)
        (*image)->Draw(*drawer);
    fade_.Draw(drawer);
    postEffect_->Apply();
    DrawPanels();
}

// The log gets its icon texture and drawer anew each frame, since the window textures can be
// missing or change between frames.
void AdventurePlayer::DrawPanels()
{
    AdvPanelPainter painter;
    painter.drawer = services_.GetSpriteDraw();
    painter.texture = windowTextures_ ? windowTextures_->TryGetTexture(0) : nullptr;
    painter.fonts = fonts_;
    log_.SetIconTexture(painter.texture);
    log_.SetIconDrawer(painter.drawer);
    log_.SetIconTable(kWindowIcons, 1);
    if (state_ != AdvState::AfterYield && state_ != AdvState::Backlog && state_ != AdvState::Settings)
        window_.Draw(painter, flags_ & WindowClosedByScript);
    if (state_ == AdvState::Backlog)
        backlog_.Draw(painter);
    // Choices stay visible beneath the skip question, which is drawn last so that it lies on top.
    if ((state_ == AdvState::Choice || state_ == AdvState::SkipConfirm) && window_.IsOpen())
        choices_.Draw(painter);
    if (state_ == AdvState::Settings)
        overlay_.Draw(painter);
    if (state_ == AdvState::SkipConfirm)
        skipBox_.Draw(painter);
}

// When there is no movie player, the index is negative or the movie cannot be opened, it returns
// with state and flags unchanged, and the script goes on without a movie.
void AdventurePlayer::PlayMovie(std::int32_t index, bool unskippable)
{
    if (!movie_ || index < 0)
        return;
    // Any quality other than 0 picks the second pack, so an unexpected setting cannot index past
    // the first two.
    const char* pack = kMoviePacks[Setting().MovieQuality == 0 ? 0 : 1];
    if (!movie_->Open(services_.GetRenderDevice(), services_.GetAudioMixer(), pack, std::uint32_t(index), parent_))
        return;
    movie_->Start(false);
    // An unskippable movie also ends fast-forward.
    flags_ = std::uint16_t(unskippable ? (flags_ | WaitUnskippable) & ~FastForward : flags_ & ~WaitUnskippable);
    window_.Close(true);
    state_ = AdvState::Movie;
}

// Stops the movie in any state, but continues the script only when a movie was the current state.
// ResumeScript comes last because it can move state_ on, for example to End when the script is
// over, and that must stand.
void AdventurePlayer::StopMovie()
{
    if (movie_) {
        movie_->RequestStop();
        movie_->Close();
    }
    if (state_ != AdvState::Movie)
        return;
    Reopen();
    BackToMessage();
    ResumeScript();
}
