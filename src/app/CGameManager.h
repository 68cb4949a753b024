#pragma once
// The owner of the running game: the scene stack, graphics, the render queue, input, sound,
// the progress record, the game-wide random generator, the frame timer and the game thread.
// The window thread initialises it once the window exists and finalises it when the window
// thread ends; the game thread runs the fixed 60-frames-per-second loop. Scenes and the game
// reach its services through the IGameServices it implements, handed to them when made.

#include "app/DeviceResetExchange.h"
#include "app/FrameSkipCounter.h"
#include "app/GameFrame.h"
#include "app/GameRunOptions.h"
#include "app/IGameServices.h"
#include "app/IKavraSceneEventListener.h"
#include "app/KaSceneController.h"
#include "app/SaveGame.h"
#include "app/StartupFailure.h"
#include "engine/graphics/KaRef.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/ScreenFade.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "engine/thread/KaThread.h"
#include "engine/timer/KaFPSTimer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class NativeWindow;
class PullAudioOutput;
}
namespace platform::gl {
struct DisplayAdapterInfo;
}


namespace Kavra {
class KaRenderQueue;
}
namespace Kavra::Graphics {
struct ChosenDeviceSettings;
class IKavraGraphics;
class IKavraRenderer;
} // namespace Kavra::Graphics
namespace Kavra::InputSystem {
class KaVirtualKey;
class IKavraKeyBase;
} // namespace Kavra::InputSystem

class CGameManager : public Kavra::SceneController::IKavraSceneEventListener,
                     public ISaveGameHost,
                     public IGameServices {
public:
    /// What the window gives the game at start-up; everything outlives the game manager's run.
    struct WindowLinks {
        platform::NativeWindow* window = nullptr;
        GameSetting* setting = nullptr;
        DeviceResetExchange* deviceReset = nullptr;
        /// Posts a message to the window thread (from the game thread).
        std::function<void(std::uint32_t message)> post;
    };

    /// The kinds of ApplySetting.
    enum SettingKind : std::int32_t { kAllSettings = -1, kFontSetting = 0, kVolumeSetting = 1, kKeySetting = 2 };
    static constexpr std::uint32_t kFrameRate = 60;
    static constexpr std::int32_t kTitleScene = 1;
    static constexpr std::int32_t kDungeonScene = 2;
    static constexpr std::size_t kFontCount = 3;

    CGameManager();
    CGameManager(const CGameManager&) = delete;
    CGameManager& operator=(const CGameManager&) = delete;
    ~CGameManager() override;

    /// Set before Initialize; the program runs with the defaults.
    void SetRunOptions(GameRunOptions options) { options_ = std::move(options); }

    /// Start-up on the window thread: opens the data archive, makes every part and starts
    /// the game thread. False at the first step that fails, which GetStartupFailure then
    /// names; Finalize undoes what was made.
    bool Initialize(WindowLinks links);
    const StartupFailure& GetStartupFailure() const { return startupFailure_; }
    /// Shutdown on the window thread: joins the game thread and ends every part in order.
    void Finalize();
    /// The game thread: frames until the scene stack or the top scene's drawing ends the
    /// loop, or the thread is asked to stop. Answers false.
    bool Run();
    /// 0 the fonts, 1 the volumes, 2 the key binds, -1 all three in that order (stopping at
    /// the first failure); false for any other kind.
    bool ApplySetting(std::int32_t kind) override;
    /// A scene was pushed: loading time is not lateness.
    void OnSceneChanged(const std::shared_ptr<Kavra::SceneController::KaSceneBase>& scene) override;
    /// Ends the frame's drawing and shows it, letterboxed in full screen; true on success.
    bool Present();
    /// Writes the frame into "snapshot" when F12 was just pressed (PNG with left Ctrl held,
    /// else JPEG).
    void SaveScreenshot();
    /// The game's part of a device reset, on the window thread while the game thread is
    /// paused: the top scene and the fonts let go of their device objects, then get them back.
    void ReleaseDeviceObjects();
    void RestoreDeviceObjects();

    /// The back buffer for the window in the settings' screen mode, over the video system's
    /// displays; where no display offers a combination, the settings' logical size. False
    /// only when the displays cannot be listed.
    static bool ChooseDisplayMode(platform::NativeWindow* window, const GameSetting& setting,
                                  Kavra::Graphics::ChosenDeviceSettings& chosen);
    /// The same choice over the given displays.
    static bool ChooseDisplayMode(platform::NativeWindow* window, const GameSetting& setting,
                                  const std::vector<platform::gl::DisplayAdapterInfo>& displays,
                                  Kavra::Graphics::ChosenDeviceSettings& chosen);
    bool InitGraphics();
    bool InitInput();
    bool InitAudio();
    bool InitScript();
    bool LoadFonts();
    void FreeFonts();
    void ShutdownScript();
    void ShutdownAudio();
    void ShutdownGraphics();

    bool IsReady() const { return ready_ != 0; }
    Kavra::Graphics::IKavraGraphics* GetGraphics() const { return graphics_.Get(); }
    Kavra::Timer::KaFPSTimer& GetFPSTimer() { return fpsTimer_; }
    Kavra::Thread::KaThread& GetGameThread() { return gameThread_; }
    /// The frame function the game thread runs; game parts register on it.
    GameFrame& GetFrame() { return frame_; }
    /// Font 0 the body text, 1 the labels and numbers, 2 the ruby.
    Kavra::FontLib::CBmpFont& GetFont(std::size_t index) { return fonts_.at(index); }

    // The game's services.
    Kavra::Random::KaXorshiftRandomGenerator& GetRandom() override { return random_; }
    Kavra::InputSystem::KaVirtualKey* GetVirtualKey() const override { return virtualKey_.get(); }
    SoundManager* GetSoundManager() const override { return soundManager_.get(); }
    platform::AudioMixer* GetAudioMixer() const override;
    Kavra::KaRenderQueue* GetRenderQueue() const override { return renderQueue_.get(); }
    Kavra::Graphics::IKavraSpriteDraw* GetSpriteDraw() const override;
    Kavra::Graphics::IKavraRenderer* GetRenderer() const override { return renderer_.Get(); }
    platform::gl::RenderDevice* GetRenderDevice() const override;
    Kavra::ScreenFade& GetScreenFade() override { return screenFade_; }
    GameProgressData* GetProgressData() const override { return progress_.get(); }
    GameSetting& GetSetting() override { return *links_.setting; }
    float GetFrameTime() const override { return frameTime_; }
    std::uint64_t GetFrameNumber() const override { return frameNumber_; }
    Kavra::SceneController::KaSceneController* GetSceneController() const override { return sceneController_.get(); }
    void ResetFrameTimer() override { fpsTimer_.Reset(); }
    Kavra::FontLib::CBmpFont* GetFonts() override { return fonts_.data(); }
    void RequestDeviceReset() override;
    IDungeonRun* GetCurrentDungeon() const override { return currentDungeon_; }
    void SetCurrentDungeon(IDungeonRun* dungeon) override { currentDungeon_ = dungeon; }
    bool SaveFileExists() override;
    bool LoadGame() override;
    void DiscardSaveFile() override;
    void ShowMessage(const char* text) override;
    bool AskYesNo(const char* text) override;
    /// Posts the close message to the window thread; the frame that asks is the last one run.
    void RequestClose() override;
    void SetEscapeTaken(bool taken) override { escapeTaken_ = taken; }
    /// Any thread: whether the game takes Escape now (the window reads it on its thread).
    bool IsEscapeTaken() const { return escapeTaken_; }

    /// What a save takes from the running game (installed from the script start-up until
    /// shutdown).
    GameProgressData& Progress() override { return *progress_; }
    std::uint32_t NextRandom() override { return random_.Next(); }
    std::uint32_t PeekRandom() const override
    {
        Kavra::Random::KaXorshiftRandomGenerator next = random_;
        return next.Next();
    }
    /// The current dungeon's floor map; null without a dungeon.
    const SerializeObject* FloorMap() const override;
    /// The current dungeon's partners; none without a dungeon.
    std::vector<SavedPartner> FloorPartners() const override;

private:
    struct FrameResult {
        bool keepRunning;
        bool drawn;
    };

    FrameResult RunFrame();
    /// Lock step only: blocks until the worker pool has no job waiting or running.
    void FinishBackgroundWork();
    /// Lock step only: a sound device mixed by the game thread; false when it cannot be made.
    bool InitLockStepAudio();
    /// Lock step only: mixes the sounds of dt seconds.
    void PlayLockStepAudio(float dt);
    void DrawFrame();
    void PollInput();
    void ShutdownInput();
    void HandOverDeviceReset();
    GameSetting& Setting() const { return *links_.setting; }
    /// Opens "font.cat" and hands each font its entry of the chosen texture variant; false
    /// when the bank does not open or `use` answers false.
    bool ForEachFontEntry(const std::function<bool(Kavra::FontLib::CBmpFont& font, const std::uint8_t* bytes,
                                                   std::uint32_t size)>& use);

    std::uint8_t ready_ = 0;
    std::unique_ptr<Kavra::SceneController::KaSceneController> sceneController_;
    std::unique_ptr<SoundManager> soundManager_;
    /// Lock step: the output the game thread mixes each frame (owned by the sound device).
    platform::PullAudioOutput* lockStepAudio_ = nullptr;
    double audioFramesOwed_ = 0;
    std::unique_ptr<Kavra::InputSystem::KaVirtualKey> virtualKey_;
    std::unique_ptr<Kavra::KaRenderQueue> renderQueue_;
    Kavra::Graphics::KaRef<Kavra::Graphics::IKavraGraphics> graphics_;
    Kavra::Graphics::KaRef<Kavra::Graphics::IKavraRenderer> renderer_;
    std::unique_ptr<GameProgressData> progress_;
    IDungeonRun* currentDungeon_ = nullptr;
    float frameTime_ = 0;
    Kavra::Timer::KaFPSTimer fpsTimer_;
    Kavra::Thread::KaThread gameThread_;
    Kavra::Random::KaXorshiftRandomGenerator random_;
    std::array<Kavra::FontLib::CBmpFont, kFontCount> fonts_;
    Kavra::ScreenFade screenFade_;

    GameRunOptions options_;
    StartupFailure startupFailure_;
    WindowLinks links_;
    GameFrame frame_;
    FrameSkipCounter frameSkip_;
    Kavra::InputSystem::IKavraKeyBase* keyboard_ = nullptr; // owned by the input system
    bool holdsContext_ = false;                             // game thread only
    bool closeRequested_ = false;                           // game thread only
    std::atomic<bool> escapeTaken_{false};                  // written by the game thread, read by the window's
    std::uint64_t frameNumber_ = 0;                         // game thread only
};
