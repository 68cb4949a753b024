/*
 * Runs the title screen as a two-level state machine: state_ is the opening movie or the title
 * with its menu, and subState_ steps from the title animation through the menu to the settings
 * window or one of the ways out. Update reads keys and moves these states, while Draw queues
 * callbacks that read them when the render queue runs. The save file decides which menu items
 * exist, and the loaded progress decides which movies play. cursor_ is shared by the menu and the
 * settings window. Each way out starts a fade and makes its request once the fade has finished.
 */
#include "app/CTitleScene.h"

#include "app/AdvVoiceNames.h"
#include "app/CharacterVoice.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/SaveGame.h"
#include "app/IGameServices.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/ScreenFade.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/media/TheoraPlayer.h"
#include "engine/thread/WorkerThreadPool.h"
#include "platform/HeapReturn.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Game keys.
constexpr std::int32_t kKeyUp = 0;
constexpr std::int32_t kKeyRight = 1;
constexpr std::int32_t kKeyDown = 2;
constexpr std::int32_t kKeyLeft = 3;
constexpr std::int32_t kKeyConfirm = 5;
constexpr std::int32_t kKeyCancel = 6;
constexpr std::int32_t kKeySkip = 11;

// Sound effects and voices.
constexpr std::int32_t kSEDecide = 0;
constexpr std::int32_t kSECancel = 1;
constexpr std::int32_t kSECursor = 2;
constexpr std::int32_t kSERefused = 3;
constexpr std::int32_t kTitleBGM = 0;
// Voices by their names in the bank: a bare number counted without the bank's "None" entry
// plays the line before the one meant.
constexpr const char* kLightestComments[] = {"Config_voice_00", "Config_voice_01", "Config_voice_02", "Config_voice_03"};
// The bank holds five comments for three kinds of settings: the best settings have no line of
// their own and hear the one every other setting hears.
constexpr const char* kOtherComment = "Config_voice_04";
constexpr const char* kBestQualityComment = kOtherComment;

// Timings in seconds.
constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.8f;
constexpr float kTitleCallDelay = 1.2f;
constexpr float kMenuAppears = 3.0f;
constexpr float kMenuAlphaStep = 0.02f; // per drawn frame: the menu fades in over 50 frames

// Menu layout.
constexpr float kFirstItemY = 353.0f;
constexpr float kMenuSpan = 336.0f;
// This and the three bases below each start a run of five in kSprites, indexed by menu choice.
// Choice 2, for example, uses sprites 26, 7, 12 and 17. A new choice needs an entry in every run,
// or the sum lands in the next one.
constexpr std::int16_t kItemSprite = 24;
constexpr std::int16_t kUnderCursorSprite = 5;
constexpr std::int16_t kUnderlineSprite = 10;
constexpr std::int16_t kGlowSprite = 15;
constexpr float kUnderlineDrop = 40.0f;
constexpr float kGlowDrop = 12.0f;

// Movie pack entries.
constexpr std::uint32_t kOpeningEntry = 0;
constexpr std::uint32_t kAnimationEntry = 1, kLoopEntry = 2;
constexpr std::uint32_t kRouteSixAnimationEntry = 3, kRouteSixLoopEntry = 4;

constexpr float kTitleScenePercent = 100.0f;
constexpr std::int32_t kVolumeStep = 10;

// Warns that the data for Continue will be lost and asks whether to go ahead.
const char kOverwriteText[] = "つづきからのデータが消えてしまいます。\n本当によろしいですか？";

/// A sprite of "title.cat" entry 0: source texels and where it is drawn (for the menu items,
/// y is added to the item's y).
struct TitleSprite {
    float left, top, right, bottom;
    float x, y;
};

// The order is fixed by the base constants above and by the literal indexes in the drawing
// methods. For entries 5 to 19, y is an offset from the item's y; for 24 to 28 it is not read, as
// DrawMenu passes the item's own y.
constexpr TitleSprite kSprites[29] = {
    {0, 0, 704, 364, 595, -12},       // 0 the title
    {0, 0, 0, 0, 0, 0},               // 1, 2 not drawn
    {0, 0, 0, 0, 0, 0},
    {0, 364, 551, 773, 684, 311},     // 3 the menu panel
    {0, 773, 552, 802, 689, 692},     // 4 the panel's foot
    {740, 8, 980, 61, 832, 0},        // 5-9 the item under the cursor, lit
    {740, 75, 980, 129, 832, 0},
    {716, 141, 1007, 192, 808, 0},
    {740, 205, 980, 260, 832, 0},
    {762, 277, 955, 332, 854, 0},
    {611, 688, 866, 709, 826, 40},    // 10-14 its underline
    {611, 688, 866, 709, 826, 40},
    {611, 688, 866, 709, 826, 40},
    {611, 688, 866, 709, 826, 40},
    {611, 688, 866, 709, 826, 40},
    {583, 758, 894, 788, 795, 12},    // 15-19 its glow
    {583, 758, 894, 788, 795, 12},
    {561, 799, 923, 829, 769, 12},
    {583, 758, 894, 788, 795, 12},
    {604, 718, 872, 748, 817, 12},
    {0, 863, 561, 923, 719, 322},     // 20 settings window top
    {0, 923, 561, 925, 719, 382},     // 21 its body, stretched
    {0, 925, 561, 955, 719, 700},     // 22 its foot
    {551, 364, 704, 682, 737, 383},   // 23 the row names
    {740, 350, 980, 403, 832, 0},     // 24-28 every item
    {740, 417, 980, 471, 832, 0},
    {716, 483, 1007, 537, 808, 0},
    {740, 547, 980, 601, 832, 0},
    {762, 619, 955, 674, 854, 0},
};

// The body's source strip is 2 texels tall (923 to 925), so this factor makes it 340 tall.
constexpr float kSettingsBodyScale = 170.0f;
constexpr float kRowBar[4] = {0, 804, 560, 863};
// The bar moves 47 down per row, the same spacing as the option texts: row 2 has its bar at 370 +
// 94 = 464 and its texts at 474.
constexpr float kRowBarX = 726, kRowBarY = 370, kRowStep = 47;
constexpr float kPip[4] = {551, 682, 580, 715};
constexpr float kPipX = 922, kPipStep = 28;
constexpr float kVolumeTextX = 1220;
constexpr float kVolumeRowsY[3] = {568, 620, 666};
constexpr float kTextScale = 0.85f;
constexpr float kChosen[3] = {194.0f / 255.0f, 254.0f / 255.0f, 188.0f / 255.0f};
constexpr float kDimPip[4] = {0.5f, 0.5f, 0.5f, 1};

/// One option text of the settings window and the setting value it stands for.
struct OptionText {
    const char* text;
    float x, y;
};

} // namespace

// The caller keeps ownership here, so the host must outlive the scene.
CTitleScene::CTitleScene(TitleSceneHost& host) : host_(host), services_(host.Services()) {}

// Members are initialised in the order of their declaration, so ownedHost_ must be declared before
// host_ and host_ before services_. The parameter is already moved from when host_ is bound, which
// is why ownedHost_ is dereferenced instead.
CTitleScene::CTitleScene(std::unique_ptr<TitleSceneHost> host)
    : ownedHost_(std::move(host)), host_(*ownedHost_), services_(host_.Services())
{
}

const Kavra::InputSystem::KaVirtualKey& CTitleScene::Keys() const
{
    return *services_.GetVirtualKey();
}

CTitleScene::~CTitleScene()
{
    // Exit may have run already. It leaves null pointers and a cleared createdPool_ behind, so a
    // second pass finds nothing to free.
    Exit();
}

// ---------------------------------------------------------------------------------------------
// Start

bool CTitleScene::Init()
{
    // A run left behind is gone: what it used goes back to the system here, outside play.
    platform::ReturnFreedMemory();
    if (!WorkerThreadPool::Instance()) {
        WorkerThreadPool::Create();
        createdPool_ = true;
    }
    bank_ = std::make_unique<Kavra::CTexCacheContainer>(kTitleBank, false);
    entries_[0] = bank_->Acquire(0, true);
    entries_[1] = bank_->Acquire(1, true);
    // Comes before OpenMovies and BuildMenu: both read the progress data that this loads or
    // clears, and BuildMenu also needs saveAvailable_.
    saveAvailable_ = CheckSave();
    OpenMovies();
    BuildMenu();
    // A set flag skips the opening movie and the kEnter step, so the cursor, the fade and the
    // music are set up here by hand. animation_ is not started, which lets UpdateTitleAnimation go
    // on to the menu without waiting for it.
    if (host_.TitleMenuFlag() != 0) {
        state_ = kTitleAndMenu;
        subState_ = kTitleAnimation;
        // The choice number doubles as an index into menu_, so Continue's value must match its
        // place in BuildMenu.
        cursor_ = saveAvailable_ ? kContinue : 0;
        loop_->Start(true);
        services_.GetScreenFade().FadeIn(kFadeInSeconds, 0, 0, 0);
        host_.PlayBGM(kTitleBGM, 0);
    } else {
        state_ = kOpeningMovie;
        subState_ = kEnter;
        opening_->Start(false);
    }
    // The flag serves one entry only; unless it is set again, the next Init begins with the
    // opening movie.
    host_.TitleMenuFlag() = 0;
    // The title's first frame does not count the memory given back and the loads above.
    services_.ResetFrameTimer();
    return true;
}

// Tries to load the save into the progress data and tells whether that worked. A missing file is
// an ordinary false without a message. An unreadable one is reported, and the progress is cleared
// as well, so nothing half loaded reaches the menu or the choice of movies.
bool CTitleScene::CheckSave()
{
    if (!services_.SaveFileExists())
        return false;
    if (services_.LoadGame())
        return true;
    services_.ShowMessage(kSaveUnreadableText);
    services_.GetProgressData()->Clear();
    services_.DiscardSaveFile();
    return false;
}

bool CTitleScene::RouteSixCleared()
{
    return services_.GetProgressData()->TestFlag(kRouteSixClear);
}

// Replaces all three movies and starts none of them; the caller starts the one it needs. It also
// serves a change of movie quality, when the old movies may still be playing, so they are closed
// first.
void CTitleScene::OpenMovies()
{
    CloseMovies();
    const GameSetting& setting = services_.GetSetting();
    const float volume = float(setting.BGMVolume) / kTitleScenePercent;
    const char* pack = setting.MovieQuality == 0 ? Kavra::Media::kMoviePackSmall : Kavra::Media::kMoviePackFull;
    const bool routeSix = RouteSixCleared();
    opening_ = host_.OpenMovie(pack, kOpeningEntry, volume);
    animation_ = host_.OpenMovie(pack, routeSix ? kRouteSixAnimationEntry : kAnimationEntry, volume);
    loop_ = host_.OpenMovie(pack, routeSix ? kRouteSixLoopEntry : kLoopEntry, volume);
}

void CTitleScene::CloseMovies()
{
    for (std::unique_ptr<TitleMovie>* movie : {&opening_, &animation_, &loop_}) {
        if (*movie)
            (*movie)->RequestStop();
        movie->reset();
    }
}

void CTitleScene::BuildMenu()
{
    menu_.clear();
    std::vector<std::int16_t> choices{kNewGame};
    if (saveAvailable_) {
        choices.push_back(kContinue);
        if (RouteSixCleared())
            choices.push_back(kPocketbook);
    }
    choices.push_back(kSettings);
    choices.push_back(kQuit);
    // The span is shared out evenly. Without a save there are 3 items, 112 apart, at y 353, 465
    // and 577; with a save there are 4, 84 apart, and with the pocketbook 5, 67.2 apart.
    const float step = kMenuSpan / float(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i)
        menu_.push_back({choices[i], std::int16_t(kItemSprite + choices[i]), kFirstItemY + float(i) * step});
}

// ---------------------------------------------------------------------------------------------
// Frames

bool CTitleScene::Update(float dt)
{
    const std::int32_t next = state_ == kOpeningMovie ? UpdateOpeningMovie() : UpdateTitleAndMenu(dt);
    // A negative result means stay. Only the end of the opening movie gives a new state; the
    // cursor set to 0 here is placed properly by the kEnter step in the next update.
    if (next >= 0) {
        state_ = std::int16_t(next);
        subState_ = kEnter;
        cursor_ = 0;
    }
    return true;
}

std::int32_t CTitleScene::UpdateOpeningMovie()
{
    const auto& keys = Keys();
    // The movie gives way when it ends by itself or when confirm or skip is pressed, and both
    // cases take the same path below.
    if (opening_->IsPlaying() && !keys.IsPressed(kKeyConfirm) && !keys.IsPressed(kKeySkip))
        return -1;
    opening_->RequestStop();
    animation_->Start(false);
    services_.GetScreenFade().FadeIn(kFadeInSeconds, 0, 0, 0);
    host_.PlayBGM(kTitleBGM, 0);
    return kTitleAndMenu;
}

std::int32_t CTitleScene::UpdateTitleAndMenu(float dt)
{
    switch (subState_) {
    case kEnter:
        cursor_ = saveAvailable_ ? kContinue : 0;
        titleTimer_ = 0;
        menuAlpha_ = 0;
        subState_ = kTitleAnimation;
        break;
    case kTitleAnimation:
        UpdateTitleAnimation(dt);
        break;
    case kMenu:
        UpdateMenu();
        break;
    case kSettingsWindow:
        UpdateSettings();
        break;
    case kStartingGame:
        UpdateStartingGame();
        break;
    case kToPocketbook:
        // This state is updated again until the scene is taken down, so sceneRequested_ keeps the
        // request from being made twice. Quitting and starting the game use the same guard.
        if (FadeFinished() && !sceneRequested_) {
            sceneRequested_ = true;
            host_.RequestScene(TitleSceneHost::kPocketbookScene);
        }
        break;
    case kQuitting:
        if (FadeFinished() && !sceneRequested_) {
            sceneRequested_ = true;
            services_.RequestClose();
        }
        break;
    default:
        break;
    }
    return -1;
}

void CTitleScene::UpdateTitleAnimation(float dt)
{
    titleTimer_ += dt;
    titleCallTimer_ += dt;
    // The call sounds 1.2 seconds in. If the animation is over or skipped before that, the check
    // at the end of this method plays it at once, so it is heard exactly once either way.
    if (!titleCallPlayed_ && titleCallTimer_ >= kTitleCallDelay)
        PlayTitleCall();
    const auto& keys = Keys();
    if (animation_->IsPlaying() && !keys.IsPressed(kKeyConfirm) && !keys.IsPressed(kKeySkip))
        return;
    animation_->RequestStop();
    // The loop takes over from the animation as the moving picture behind the menu and the
    // settings window.
    loop_->Start(true);
    subState_ = kMenu;
    if (!titleCallPlayed_)
        PlayTitleCall();
}

void CTitleScene::UpdateMenu()
{
    auto& keys = Keys();
    const std::int32_t count = std::int32_t(menu_.size());
    // Moving the cursor ends the update, so one frame handles one key and up wins over down. The
    // cursor wraps: up from item 0 goes to count - 1.
    if (keys.IsRepeat(kKeyUp)) {
        cursor_ = cursor_ > 0 ? cursor_ - 1 : count - 1;
        host_.PlaySE(kSECursor);
        return;
    }
    if (keys.IsRepeat(kKeyDown)) {
        cursor_ = cursor_ + 1 < count ? cursor_ + 1 : 0;
        host_.PlaySE(kSECursor);
        return;
    }
    if (!keys.IsPressed(kKeyConfirm) || cursor_ < 0 || cursor_ >= count)
        return;
    switch (menu_[std::size_t(cursor_)].choice) {
    case kNewGame:
        // With a save present, starting anew needs a yes. On a no the menu stays as it was and the
        // progress is untouched.
        if (saveAvailable_) {
            if (!services_.AskYesNo(kOverwriteText)) {
                host_.PlaySE(kSECancel);
                return;
            }
            services_.GetProgressData()->Clear();
            host_.PlaySE(kSEDecide);
        }
        StartGame();
        break;
    case kContinue:
        if (!saveAvailable_) {
            host_.PlaySE(kSERefused);
            return;
        }
        // This flag is all that tells Continue from New Game once the fade is over;
        // UpdateStartingGame reads it.
        services_.GetProgressData()->Flags |= GameProgressData::kFlagResumeFloor;
        StartGame();
        break;
    case kPocketbook:
        services_.GetScreenFade().FadeOut(kFadeOutSeconds, 0, 0, 0);
        subState_ = kToPocketbook;
        host_.PlaySE(kSEDecide);
        break;
    case kSettings:
        // From here cursor_ counts settings rows instead of menu items, so it has to be reset on
        // the way in and again on the way out.
        cursor_ = 0;
        subState_ = kSettingsWindow;
        host_.PlaySE(kSEDecide);
        break;
    case kQuit:
        services_.GetScreenFade().FadeOut(kFadeOutSeconds, 0, 0, 0);
        host_.StopBGM(kFadeOutSeconds);
        subState_ = kQuitting;
        host_.PlaySE(kSEDecide);
        break;
    default:
        break;
    }
}

// Only begins the departure: it starts the fade and silences the music and the voices. The
// progress data is prepared and the dungeon requested in UpdateStartingGame, after the fade.
void CTitleScene::StartGame()
{
    services_.GetScreenFade().FadeOut(kFadeOutSeconds, 0, 0, 0);
    host_.StopBGM(kFadeOutSeconds);
    host_.StopVoice(titleCallVoice_);
    host_.StopVoice(commentVoice_);
    subState_ = kStartingGame;
    host_.PlaySE(kSEDecide);
}

void CTitleScene::UpdateSettings()
{
    auto& keys = Keys();
    if (keys.IsRepeat(kKeyUp)) {
        cursor_ = cursor_ > 0 ? cursor_ - 1 : kSettingsRowCount - 1;
        host_.PlaySE(kSECursor);
        return;
    }
    if (keys.IsRepeat(kKeyDown)) {
        cursor_ = cursor_ + 1 < kSettingsRowCount ? cursor_ + 1 : 0;
        host_.PlaySE(kSECursor);
        return;
    }
    // The only way out of the window. Changes take effect row by row as they are made, but this
    // method writes them to the settings file only here.
    if (keys.IsPressed(kKeyCancel)) {
        services_.GetSetting().Save();
        cursor_ = 0;
        subState_ = kMenu;
        host_.PlaySE(kSECancel);
        PlaySettingsComment();
        return;
    }
    UpdateSettingsRow();
}

void CTitleScene::UpdateSettingsRow()
{
    auto& keys = Keys();
    GameSetting& setting = services_.GetSetting();
    const bool left = keys.IsRepeat(kKeyLeft);
    const bool right = keys.IsRepeat(kKeyRight);
    switch (cursor_) {
    case kScreenModeRow: {
        const bool wasFullscreen = setting.Fullscreen;
        // Acts on the release of a key, unlike the other rows, so holding it down does not ask for
        // one device reset after another.
        if (keys.IsReleased(kKeyLeft) && setting.Fullscreen)
            setting.Fullscreen = false;
        else if (keys.IsReleased(kKeyRight) && !setting.Fullscreen)
            setting.Fullscreen = true;
        if (setting.Fullscreen != wasFullscreen) {
            services_.RequestDeviceReset();
            host_.PlaySE(kSEDecide);
        }
        break;
    }
    case kFrameRateRow: {
        // Left goes toward 15 frames a second, right toward 60; a skip of 2 is never offered.
        const std::int32_t before = setting.FrameSkip;
        // The skip s stands for 60 / (s + 1) frames a second: 0 is 60, 1 is 30 and 3 is 15. A 2
        // already in the settings is still handled, left making it 3 and right making it 1.
        // Testing the copy in before limits a key press to one step.
        if (left && before == 0)
            setting.FrameSkip = 1;
        else if (left && (before == 1 || before == 2))
            setting.FrameSkip = 3;
        else if (right && before == 1)
            setting.FrameSkip = 0;
        else if (right && (before == 2 || before == 3))
            setting.FrameSkip = 1;
        if (setting.FrameSkip != before)
            host_.PlaySE(kSEDecide);
        break;
    }
    case kTextureRow:
        if ((left && setting.ActorTexType == 1) || (right && setting.ActorTexType == 0)) {
            // The row shows one choice, so the actor and font textures are changed together.
            setting.ActorTexType = setting.FontTexType = left ? 0 : 1;
            services_.ApplySetting(TitleSceneHost::kApplyFonts);
            host_.PlaySE(kSEDecide);
        }
        break;
    case kMovieRow:
        if ((left && setting.MovieQuality == 1) || (right && setting.MovieQuality == 0)) {
            setting.MovieQuality = left ? 0 : 1;
            // The quality selects the movie pack, so the movies must be opened anew. They come
            // back stopped, and the loop has to be started again to go on behind the window.
            OpenMovies();
            loop_->Start(true);
            host_.PlaySE(kSEDecide);
        }
        break;
    case kBGMRow:
    case kSERow:
    case kVoiceRow:
        if (left)
            ChangeVolume(cursor_, -kVolumeStep);
        else if (right)
            ChangeVolume(cursor_, kVolumeStep);
        break;
    default:
        break;
    }
}

void CTitleScene::ChangeVolume(std::int32_t row, std::int32_t step)
{
    GameSetting& setting = services_.GetSetting();
    // A row other than BGM or SE counts as the voice row, here and in the branches below.
    const std::int32_t volume =
        (row == kBGMRow ? setting.BGMVolume : row == kSERow ? setting.SEVolume : setting.VoiceVolume) + step;
    // A step past either end is refused, not shortened: from 95 a step up would give 105, so the
    // volume stays at 95.
    if (volume < 0 || volume > 100)
        return; // stops at the ends without a sound
    if (row == kBGMRow) {
        setting.SetBGMVolume(volume);
        host_.PlaySE(kSECursor);
    } else if (row == kSERow) {
        setting.SetSEVolume(volume);
        host_.PlaySE(kSECursor);
    } else {
        setting.SetVoiceVolume(volume);
        // The previous sample is cut off, so holding the key does not pile up voices.
        host_.StopVoice(sampleVoice_);
        sampleVoice_ = host_.PlayVoice(AdvVoiceNames::IdOf(AdvVoiceNames::kVolumeSample));
    }
    services_.ApplySetting(TitleSceneHost::kApplyVolumes);
}

// True in both states of rest, Idle and Covered, so a way out also goes on when no fade is
// running.
bool CTitleScene::FadeFinished()
{
    const std::int16_t fade = services_.GetScreenFade().state;
    return fade == Kavra::ScreenFade::Idle || fade == Kavra::ScreenFade::Covered;
}

void CTitleScene::UpdateStartingGame()
{
    if (!FadeFinished() || sceneRequested_)
        return;
    GameProgressData& progress = *services_.GetProgressData();
    // Without the flag this is a new run and the progress is reset. With it the save is read
    // again, and the flag is set once more because loading may have replaced Flags. If the save no
    // longer loads, the flag is dropped and the dungeon is requested without resuming.
    if ((progress.Flags & GameProgressData::kFlagResumeFloor) == 0) {
        progress.Reset();
        progress.RunState.DungeonId = 11;
    } else if (CheckSave()) {
        progress.Flags |= GameProgressData::kFlagResumeFloor;
    } else {
        progress.Flags &= ~GameProgressData::kFlagResumeFloor;
    }
    sceneRequested_ = true;
    host_.RequestScene(TitleSceneHost::kDungeonScene);
}

void CTitleScene::PlayTitleCall()
{
    host_.StopVoice(titleCallVoice_);
    const std::int32_t caller = PickTitleCharacter(services_.GetProgressData()->GameFlags, services_.GetRandom().Next());
    // The voice name is the caller's name with a fixed ending. A caller without a name plays
    // nothing, yet the call still counts as played, so it is not tried again every frame.
    if (const char* name = TitleCallerName(caller))
        titleCallVoice_ = host_.PlayVoice(AdvVoiceNames::IdOf(std::string(name) + "_voice_System_000"));
    titleCallPlayed_ = 1;
}

void CTitleScene::PlaySettingsComment()
{
    const GameSetting& setting = services_.GetSetting();
    // Each setting adds its own bits, so every combination has its own sum. No skip with the
    // better textures and movies gives 8 + 0x10 + 0x20 = 0x38, the best settings. A skip of 2 or
    // more with the light ones gives 1 + 2 + 4 = 7, the lightest. A skip of 1 adds nothing and so
    // reaches neither.
    std::int32_t code = setting.FrameSkip <= 0 ? 8 : setting.FrameSkip == 1 ? 0 : 1;
    code += setting.ActorTexType == 0 ? 2 : 0x10;
    code += setting.MovieQuality == 0 ? 4 : 0x20;
    host_.StopVoice(commentVoice_);
    const char* comment = kOtherComment;
    if (code == 0x38)
        comment = kBestQualityComment;
    else if (code == 7)
        comment = kLightestComments[services_.GetRandom().Next() % std::size(kLightestComments)];
    commentVoice_ = host_.PlayVoice(AdvVoiceNames::IdOf(comment));
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool CTitleScene::Draw()
{
    if (state_ == kOpeningMovie) {
        QueueMovie(opening_.get());
    } else if (state_ == kTitleAndMenu && subState_ == kTitleAnimation) {
        QueueMenuPicture();
        // Relies on the order of the sub-states: those from kMenu on, the ways out included, keep
        // the menu picture and the loop on screen. A new sub-state that should be drawn like them
        // must be declared after kMenu. kEnter draws nothing.
        QueueMovie(animation_.get());
    } else if (state_ == kTitleAndMenu && subState_ >= kMenu) {
        QueueMenuPicture();
        QueueMovie(loop_.get());
        QueueMovie(animation_.get());
    }
    return true;
}

void CTitleScene::QueueMovie(TitleMovie* movie)
{
    // The callback keeps a bare pointer, so the movie must not be closed or replaced before the
    // queue has run.
    if (movie)
        services_.GetRenderQueue()->Add([movie] { movie->DrawFrame(); }, 0);
}

void CTitleScene::QueueMenuPicture()
{
    services_.GetRenderQueue()->Add(
        [this] {
            // Read when the queue runs, not when the callback was added. If the animation is
            // skipped early, the default case draws the menu at full strength at once, whatever
            // menuAlpha_ had reached.
            switch (subState_) {
            case kTitleAnimation:
                if (titleTimer_ > kMenuAppears) {
                    DrawMenu(menuAlpha_);
                    menuAlpha_ = std::min(menuAlpha_ + kMenuAlphaStep, 1.0f);
                }
                break;
            case kSettingsWindow:
                DrawSettingsWindow();
                break;
            default:
                DrawMenu(1.0f);
                break;
            }
        },
        0);
}

void CTitleScene::DrawSource(float x, float y, float left, float top, float right, float bottom, float scaleY)
{
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_.GetSpriteDraw();
    Kavra::Graphics::IKavraTexture* texture = entries_[0] ? entries_[0]->TryGetTexture(0) : nullptr;
    if (drawer && texture) // a texture still loading is skipped this frame
        drawer->DrawTransformed(texture, x, y, left, top, right, bottom, 0, 0, 1, scaleY, 0);
}

void CTitleScene::DrawSprite(std::int32_t sprite, float x, float y, float scaleY)
{
    const TitleSprite& s = kSprites[sprite];
    DrawSource(x, y, s.left, s.top, s.right, s.bottom, scaleY);
}

void CTitleScene::DrawMenu(float alpha)
{
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_.GetSpriteDraw();
    if (!drawer)
        return;
    // The drawer is shared, so its colour is kept here and put back at the end.
    float saved[4];
    std::copy(drawer->GetColor(), drawer->GetColor() + 4, saved);
    const float color[4] = {1, 1, 1, alpha};
    drawer->SetColor(color);
    for (std::int32_t sprite : {3, 0, 4})
        DrawSprite(sprite, kSprites[sprite].x, kSprites[sprite].y);
    for (std::size_t i = 0; i < menu_.size(); ++i) {
        const MenuItem& item = menu_[i];
        DrawSprite(item.sprite, kSprites[item.sprite].x, item.y);
        if (std::int32_t(i) != cursor_)
            continue;
        // The marks are added over the plain item, each at the item's y plus its own offset. For
        // choice 0 at y 353 these are sprite 10 at 393, sprite 5 at 353 and sprite 15 at 365.
        for (std::int16_t base : {kUnderlineSprite, kUnderCursorSprite, kGlowSprite}) {
            const std::int32_t sprite = base + item.choice;
            DrawSprite(sprite, kSprites[sprite].x, item.y + kSprites[sprite].y);
        }
    }
    drawer->SetColor(saved);
}

void CTitleScene::DrawSettingsWindow()
{
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_.GetSpriteDraw();
    if (!drawer)
        return;
    DrawSprite(0, kSprites[0].x, kSprites[0].y);
    DrawSprite(20, kSprites[20].x, kSprites[20].y);
    DrawSprite(21, kSprites[21].x, kSprites[21].y, kSettingsBodyScale);
    DrawSprite(22, kSprites[22].x, kSprites[22].y);
    DrawSource(kRowBarX, kRowBarY + kRowStep * float(cursor_), kRowBar[0], kRowBar[1], kRowBar[2], kRowBar[3]);
    DrawSprite(23, kSprites[23].x, kSprites[23].y);
    float drawerColor[4];
    // The colour is kept to be put back at the end and is also handed on, because the texts take
    // their alpha from it.
    std::copy(drawer->GetColor(), drawer->GetColor() + 4, drawerColor);
    DrawOptionTexts(drawerColor);
    const GameSetting& setting = services_.GetSetting();
    const std::int32_t volumes[3] = {setting.BGMVolume, setting.SEVolume, setting.VoiceVolume};
    for (int row = 0; row < 3; ++row)
        DrawVolumeRow(kVolumeRowsY[row], volumes[row], drawerColor);
    drawer->SetColor(drawerColor);
}

void CTitleScene::DrawOptionTexts(const float* drawerColor)
{
    Kavra::FontLib::CBmpFont* font = services_.GetFonts();
    if (!font)
        return;
    const GameSetting& setting = services_.GetSetting();
    // The options stand as 15, 30, 60, the reverse of the skip's order, so a skip of 0 picks index
    // 2. A skip of 2 is shown as 15.
    const std::int32_t frameChoice = setting.FrameSkip == 0   ? 2
                                     : setting.FrameSkip == 1 ? 1
                                     : setting.FrameSkip <= 3 ? 0
                                                              : -1; // nothing chosen above 3
    struct Row {
        // Rows with two options leave the third text null; count keeps the loop below from
        // reaching it.
        OptionText options[3];
        std::int32_t count;
        std::int32_t chosen;
    };
    const Row rows[] = {
        {{{"ウインドウ", 928, 380}, {"フルスクリーン", 1070, 380}}, 2, setting.Fullscreen ? 1 : 0},
        {{{"15", 928, 427}, {"30", 1012, 427}, {"60", 1097, 427}}, 3, frameChoice},
        {{{"かるい", 928, 474}, {"きれい", 1030, 474}}, 2, setting.ActorTexType == 0 ? 0 : 1},
        {{{"かるい", 928, 521}, {"きれい", 1030, 521}}, 2, setting.MovieQuality == 0 ? 0 : 1},
    };
    for (const Row& row : rows)
        for (std::int32_t i = 0; i < row.count; ++i) {
            const bool chosen = i == row.chosen;
            const float color[4] = {chosen ? kChosen[0] : 1.0f, chosen ? kChosen[1] : 1.0f,
                                    chosen ? kChosen[2] : 1.0f, drawerColor[3]};
            const float position[2] = {row.options[i].x, row.options[i].y};
            font->DrawTextScaled(row.options[i].text, position, color, kTextScale, 0, 0);
        }
}

void CTitleScene::DrawVolumeRow(float y, std::int32_t volume, const float* drawerColor)
{
    Kavra::Graphics::IKavraSpriteDraw* drawer = services_.GetSpriteDraw();
    for (std::int32_t k = 0; k < 10; ++k) {
        const float white[4] = {1, 1, 1, 1};
        // Pip k is lit while 10 * k is below the volume: 40 lights four, 45 lights five, 0 lights
        // none and 100 lights all ten.
        drawer->SetColor(10 * k < volume ? white : kDimPip);
        DrawSource(kPipX + kPipStep * float(k), y, kPip[0], kPip[1], kPip[2], kPip[3]);
    }
    drawer->SetColor(drawerColor);
    if (Kavra::FontLib::CBmpFont* font = services_.GetFonts()) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", volume);
        const float color[4] = {1, 1, 1, drawerColor[3]};
        const float position[2] = {kVolumeTextX, y};
        font->DrawTextScaled(text, position, color, kTextScale, 0, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// End and device changes

bool CTitleScene::Exit()
{
    CloseMovies();
    // The entries belong to the bank, so they are released and their pointers cleared before the
    // bank itself goes, and the pool is destroyed only after that.
    if (bank_) {
        for (int key = 0; key < 2; ++key)
            if (entries_[key])
                bank_->Release(key);
        entries_[0] = entries_[1] = nullptr;
        bank_.reset();
    }
    // The pool goes with the scene only when the scene made it.
    if (createdPool_) {
        WorkerThreadPool::Destroy();
        createdPool_ = false;
    }
    return true;
}

void CTitleScene::OnLostDevice()
{
    for (TitleMovie* movie : {opening_.get(), animation_.get(), loop_.get()})
        if (movie)
            movie->ReleaseDeviceObjects();
    // The bank and its entries stay; only the textures go, until OnResetDevice restores them.
    // DrawSource skips a texture it cannot get in the meantime.
    if (bank_)
        bank_->ReleaseTextures();
}

void CTitleScene::OnResetDevice()
{
    for (TitleMovie* movie : {opening_.get(), animation_.get(), loop_.get()})
        if (movie)
            movie->CreateDeviceObjects();
    if (bank_)
        bank_->RestoreTextures();
}
