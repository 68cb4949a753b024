#pragma once
// Plays a story scene: a Lua function run as a coroutine that drives the stage (background,
// four portraits, free images), the message window, choices, waits and movies through the
// script table "AdvSys". No script function waits: the script yields after preparing a step,
// and the per-frame state handlers resume it when the step is done.

#include "adventure/AdvPortrait.h"
#include "adventure/AdvSettingsOverlay.h"
#include "adventure/BacklogWindow.h"
#include "adventure/BlockList.h"
#include "adventure/CAdvBackground.h"
#include "adventure/ChoiceBox.h"
#include "adventure/ImagePool.h"
#include "adventure/MessageWindow.h"
#include "adventure/SkipConfirmBox.h"
#include "app/LuaHelpers.h"
#include "app/RichTextBuffer.h"
#include "app/ScriptArgument.h"
#include "engine/media/ScreenFade.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameSetting;
class IGameServices;
class ScriptManager;
class SoundManager;
struct AdvTextureSlot;
struct CoroutineHandle;
struct lua_State;
namespace Kavra::FileArchiver { class KaArchiveManager; }
namespace Kavra::FontLib { class CBmpFont; }
namespace Kavra { class CTexCache; }
namespace Kavra::Media { class PostEffect; class TheoraPlayer; }
namespace Kavra::InputSystem { class KaVirtualKey; }

/// The story player's states; the per-frame handlers form a table indexed by them.
struct AdvState {
    enum Value : std::int32_t {
        Closed = 0, Open = 1, AfterYield = 2, Message = 3, Choice = 4, Backlog = 5, AutoMessage = 6,
        WaitAnim = 7, Wait = 8, Movie = 9, SkipConfirm = 10, Settings = 11, End = 12, Count = 13,
    };
};

/// A sound started once its delay has passed.
struct SoundRequest {
    enum Kind : std::uint16_t { SoundEffect = 0, Voice = 1 };
    std::uint16_t kind = SoundEffect;
    std::uint16_t id = 0;
    float delay = 0;
    float elapsed = 0;
};

class AdventurePlayer {
public:
    enum PlayerFlag : std::uint16_t {
        AutoMode = 1 << 0, FastForward = 1 << 1, BackColorShown = 1 << 2, NoFinishFade = 1 << 3,
        WaitUnskippable = 1 << 4, ImagesUnsorted = 1 << 5, WindowClosedByScript = 1 << 6,
        FixedStepNext = 1 << 7, VoiceWait = 1 << 8,
    };
    static constexpr std::int32_t kSEOpen = 0, kSEClose = 1, kSECursor = 2, kSEDecided = 198;
    static constexpr float kFastForwardStep = 0.1f;
    static constexpr float kAutoDelay = 0.5f;
    static constexpr float kSkipFadeSeconds = 0.3f;
    /// The longest an unskippable wait lasts, and the most the unskippable waits of one story
    /// last in all: no key ends one, so a wait written in milliseconds, or many waits in a loop,
    /// would hold the screen for most of an hour or for ever.
    static constexpr float kLongestUnskippableWait = 60.0f;
    static constexpr int kPortraitSlots = 4;
    static constexpr int kLastBackgroundId = 29;
    static constexpr int kFirstImageEntry = 30, kLastImageEntry = 135;
    static constexpr int kFirstRuleEntry = 136, kLastRuleEntry = 165;
    static constexpr std::int16_t kLogPitch = 3;
    static constexpr const char* kMoviePacks[2] = {"movies_s.mov", "movies.mov"};

    /// State 0; the game's services are read while the player runs (not owned).
    explicit AdventurePlayer(IGameServices& services);
    AdventurePlayer(const AdventurePlayer&) = delete;
    AdventurePlayer& operator=(const AdventurePlayer&) = delete;
    /// Closes the player.
    ~AdventurePlayer();

    /// Opens the picture streamer on the parent archive's "adventure.cat", binds the log to the
    /// game's three fonts and adds the "AdvSys" command to the script manager (before its Init);
    /// state 1. False when the streamer or the log cannot be opened, or from state other than 0.
    bool Open(ScriptManager& scripts, Kavra::FileArchiver::KaArchiveManager& parent, Kavra::FontLib::CBmpFont* fonts);
    /// The window graphics (not owned; its first texture is drawn), given to every panel.
    void SetWindowTextures(Kavra::CTexCache* textures) { windowTextures_ = textures; }
    /// Publishes the voice names into the script state.
    static void RegisterVoiceEnum(lua_State* state);
    /// Runs the global function `name` on the coroutine with the arguments (may be null); true
    /// while the scene runs (it yielded). False outside state 1, without a name, or when the
    /// function returns or fails at once (the scene is then finished).
    bool StartScript(const std::vector<ScriptArgument>* arguments, CoroutineHandle* thread, const char* name);
    /// Where the scripts it runs come from ("dungeon11.spk chunk 1, floor 1"): a script that
    /// fails or never yields is reported with its place and function name.
    void SetScriptPlace(std::string place) { scriptPlace_ = std::move(place); }
    /// One frame of dt seconds.
    void Update(float dt);
    /// Draws the scene; nothing in states 0 and 1.
    void Draw();
    /// Releases device objects before a device reset.
    void OnLostDevice();
    /// Ends everything; state 0.
    void Close();

    // Operations of the script table.
    void ShowMessage(const char* text, const char* name, std::int32_t voice);
    /// Waits the seconds, or until a key for a skippable wait. An unskippable wait past
    /// kLongestUnskippableWait waits that long, and one past what is left of the story's
    /// kLongestUnskippableWait in all waits only that (nothing once it is spent); each is
    /// warned of with its place and function.
    void Wait(float seconds, bool unskippable);
    void WaitAnimation(std::int32_t imageIndex);
    /// Waits for every picture (null) or for the background.
    void WaitForPictures(CAdvImage* image);
    void WaitForPortrait(std::int32_t slot);
    void SetForceAutoscroll(bool on);
    void PlayMovie(std::int32_t index, bool unskippable);
    void StopMovie();
    void ApplySettings();
    void SetWindowVisible(bool visible);
    void QueueSound(std::uint16_t kind, std::uint16_t id, float delay);

    // Stage operations.
    void SetBackground(std::int32_t id);
    void SetNextBackground(std::int32_t id);
    std::int32_t LoadPortrait(std::int32_t character, std::int32_t pose, std::int32_t faceGroup, std::int32_t face);
    void SetSpeaker(std::int32_t slot);
    void BringPortraitToFront(std::int32_t slot);
    void SendPortraitToBack(std::int32_t slot);
    std::int32_t AddImage(std::int32_t id, const Kavra::Graphics::KaRectF& source, bool belowPortraits);
    void SetImagePriority(std::int32_t index, std::int32_t priority);
    void FadeIn(float red, float green, float blue, float seconds, bool ownLayer);
    void FadeOut(float red, float green, float blue, float seconds, bool ownLayer);
    void StartCrossFade(std::int32_t ruleId, const float* color, float vague, float duration, float scaleX, float scaleY);
    void StartTransition(std::int32_t ruleId, float vague, float duration, float scaleX, float scaleY);

    // What the panels and the script table read.
    std::int32_t GetState() const { return state_; }
    std::uint16_t GetFlags() const { return flags_; }
    void SetFlags(std::uint16_t flags) { flags_ = flags; }
    GameSetting& Setting();
    SoundManager* Sound() const;
    void PlaySE(std::int32_t id);
    /// Asks the window for a device reset (the full-screen setting changed).
    void RequestDeviceReset();
    /// True when a voice is queued or playing.
    bool IsVoicePending() const;
    bool IsAnimating() const;

    RichTextBuffer& Log() { return log_; }
    MessageWindow& Window() { return window_; }
    const MessageWindow& Window() const { return window_; }
    ChoiceBox& Choices() { return choices_; }
    BacklogWindow& BacklogPanel() { return backlog_; }
    SkipConfirmBox& SkipBox() { return skipBox_; }
    AdvSettingsOverlay& Overlay() { return overlay_; }
    CAdvBackground& Background() { return background_; }
    AdvPortrait& Portrait(int slot) { return portraits_[slot]; }
    /// The slot drawn at each position, first furthest back; null when empty.
    AdvPortrait* const* PortraitOrder() const { return portraitOrder_; }
    /// The slot number of a portrait, -1 for null.
    std::int32_t SlotOf(const AdvPortrait* portrait) const;
    ImagePool& Images() { return images_; }
    CAdvImage* Image(std::int32_t index) const { return images_.At(index < 0 ? ~0u : std::uint32_t(index)); }
    const std::vector<CAdvImage*>& ImageOrder() const { return imageOrder_; }
    Kavra::Media::PostEffect& Effects() { return *postEffect_; }
    Kavra::ScreenFade& OwnFade() { return fade_; }
    Kavra::ScreenFade& GameFade();
    const std::list<SoundRequest>& DelayedSounds() const { return sounds_; }
    float backColor[4] = {0, 0, 0, 0};
    std::int16_t pagesLeft = 0;
    float finishFadeTime = 0;

private:
    using Handler = void (AdventurePlayer::*)(float);
    static const Handler kHandlers[AdvState::Count];

    void ResumeScript();
    void Finish();
    void CompleteAnimations();
    void SortImages();
    /// Reports the error value on the story thread's top with the scene's place and function.
    void ReportScriptError(lua_State* thread) const;
    /// "<place>, function <name>" of the running scene, for what is said of it.
    std::string ScriptWhere() const;
    /// The part of an unskippable wait of `seconds` the story may still wait, taken from what is
    /// left of its unskippable time.
    float TakeUnskippableTime(float seconds);
    void ProcessSounds(float dt);
    void StopVoices();
    void Reopen();
    void BackToMessage();
    void OpenBacklog(std::int32_t offset);
    bool SettingsAndSkip(bool closeWindow);
    /// The backlog key of a message, else the settings and skip keys.
    void BacklogSettingsAndSkip();
    bool WindowHiddenByPlayer() const;
    void FastForwardWaits();
    void AdvanceChoiceTimer(float dt);
    void DrawPanels();
    AdvTextureSlot* RuleImage(std::int32_t ruleId);
    void GiveBackRules();
    const Kavra::InputSystem::KaVirtualKey* Keys() const;
    bool Pressed(std::int32_t button) const;
    bool Held(std::int32_t button) const;
    bool Repeat(std::int32_t button) const;

    void OnAfterYield(float dt);
    void OnMessage(float dt);
    void OnChoice(float dt);
    void OnBacklog(float dt);
    void OnAutoMessage(float dt);
    void OnWaitAnim(float dt);
    void OnWait(float dt);
    void OnMovie(float dt);
    void OnSkipConfirm(float dt);
    void OnSettings(float dt);
    void OnEnd(float dt);

    IGameServices& services_;
    CoroutineHandle* thread_ = nullptr;
    std::string scriptPlace_;
    std::string scriptName_; ///< the function the running scene started with
    StoryRunBudget storyRun_; ///< what the running scene has spent over all its resumes
    float unskippableLeft_ = kLongestUnskippableWait; ///< what the running scene's unskippable waits may still last
    Kavra::CTexCache* windowTextures_ = nullptr;
    Kavra::FontLib::CBmpFont* fonts_ = nullptr;
    Kavra::FileArchiver::KaArchiveManager* parent_ = nullptr;
    RichTextBuffer log_;
    MessageWindow window_;
    ChoiceBox choices_;
    BacklogWindow backlog_;
    SkipConfirmBox skipBox_;
    AdvSettingsOverlay overlay_;
    std::int32_t state_ = AdvState::Closed;
    std::uint16_t keptImages_ = 0;
    float waitTimer_ = 0, waitDuration_ = 0;
    float fastForwardTimer_ = 0;
    float autoDelay_ = kAutoDelay;
    float autoTimer_ = 0;
    std::int16_t savedState_ = 0;
    std::uint16_t flags_ = 0;
    CAdvBackground background_;
    AdvPortrait portraits_[kPortraitSlots];
    AdvPortrait* portraitOrder_[kPortraitSlots] = {};
    ImagePool images_;
    std::vector<CAdvImage*> imageOrder_;
    BlockList<AdvTextureSlot*> ruleImages_;
    AdvPortrait* waitedPortrait_ = nullptr;
    CAdvImage* waitedImage_ = nullptr;
    std::list<SoundRequest> sounds_;
    Kavra::ScreenFade fade_;
    std::unique_ptr<Kavra::Media::PostEffect> postEffect_;
    std::unique_ptr<Kavra::Media::TheoraPlayer> movie_;
};
