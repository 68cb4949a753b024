#pragma once
// The game without a machine: exact 1/60 s frames through the same frame function the
// program runs, with scripted keys through the real virtual keys, the real scene stack,
// screen fade and render queue, drawn into a recording sprite drawer. No window, GL context,
// worker thread or clock is started: a fake clock stands still unless a test moves it. A
// run that waits for something stops at the watchdog's frame limit and fails the test. The
// save slot and the window are answered from fields a test sets, and what was asked of them
// is recorded; the pump has no fonts.

#include "app/CSceneFactory.h"
#include "app/GameFrame.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "app/KaSceneController.h"
#include "engine/input_system/KaNullGamePadDevice.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/ScreenFade.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "support/FakeClock.h"
#include "support/FakeRenderer.h"
#include "support/ScriptedKeys.h"
#include "support/SynchronousWorkerPool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kavra::Testing {

class FramePump : public IGameServices {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    /// A minute of game time: more than any scene needs to settle.
    static constexpr std::uint64_t kWatchdogFrames = 3600;
    static constexpr std::uint32_t kSeed = 1;

    /// The game buttons bound as the default settings bind them; the sprite banks draw
    /// through the pump's renderer while it lives.
    explicit FramePump(std::uint32_t seed = kSeed);
    ~FramePump() override;
    FramePump(const FramePump&) = delete;
    FramePump& operator=(const FramePump&) = delete;

    /// The keyboard behind the game buttons.
    ScriptedKeys& Keys() { return keys_; }
    /// What the last frame drew (cleared at the start of each frame).
    RecordingSpriteDrawer& Drawer() { return *renderer_->drawer; }
    RecordingTextureManager& Textures() { return *renderer_->textures; }
    /// Where tests and game parts register scene kinds.
    CSceneFactory& Factory() { return *factory_; }
    /// Where game parts register their per-frame work.
    GameFrame& Frame() { return frame_; }
    ::test::FakeClock& Clock() { return clock_; }
    /// Not owned; null: no sound.
    void SetSoundManager(SoundManager* sound) { sound_ = sound; }
    /// The seconds of every following frame (1/60 unless a test picks another step).
    void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }
    /// Frames a RunUntil may take before it fails the test.
    void SetWatchdog(std::uint64_t frames) { watchdog_ = frames; }

    /// One frame; false when the frame loop would end (an unknown scene, a failing scene,
    /// every scene gone).
    bool Step();
    /// Runs frames; false, with a test failure, when the frame loop ends before.
    bool Run(std::uint64_t frames);
    /// Asks for the scene and runs the frame that enters it; true when it is on top.
    bool Enter(std::int32_t sceneNumber);
    /// Runs frames until settled answers true after one; false, with a test failure, when
    /// the loop ends or the watchdog's limit passes first.
    bool RunUntil(const std::function<bool()>& settled);

    // The game's services.
    Random::KaXorshiftRandomGenerator& GetRandom() override { return random_; }
    InputSystem::KaVirtualKey* GetVirtualKey() const override { return virtualKey_.get(); }
    SoundManager* GetSoundManager() const override { return sound_; }
    platform::AudioMixer* GetAudioMixer() const override { return nullptr; }
    KaRenderQueue* GetRenderQueue() const override { return renderQueue_.get(); }
    Graphics::IKavraSpriteDraw* GetSpriteDraw() const override { return renderer_->drawer; }
    Graphics::IKavraRenderer* GetRenderer() const override { return renderer_; }
    platform::gl::RenderDevice* GetRenderDevice() const override { return nullptr; }
    ScreenFade& GetScreenFade() override { return fade_; }
    GameProgressData* GetProgressData() const override { return progress_.get(); }
    GameSetting& GetSetting() override { return setting_; }
    float GetFrameTime() const override { return frameSeconds_; }
    std::uint64_t GetFrameNumber() const override { return frameNumber_; }
    SceneController::KaSceneController* GetSceneController() const override { return scenes_.get(); }
    void ResetFrameTimer() override { ++frameTimerResets; }
    void RequestDeviceReset() override { ++deviceResetRequests; }
    IDungeonRun* GetCurrentDungeon() const override { return dungeon_; }
    void SetCurrentDungeon(IDungeonRun* dungeon) override { dungeon_ = dungeon; }
    bool ApplySetting(std::int32_t kind) override;
    bool SaveFileExists() override { return saveExists; }
    bool LoadGame() override;
    void DiscardSaveFile() override;
    void ShowMessage(const char* text) override { messages.emplace_back(text); }
    bool AskYesNo(const char* text) override;
    void RequestClose() override { ++closeRequests; }

    /// How often a scene said its loading time is no lateness.
    int frameTimerResets = 0;
    /// How often the game asked the window for a device reset.
    int deviceResetRequests = 0;

    // The save slot's and the window's answers, and what was asked of them.
    bool saveExists = false;
    bool loadSucceeds = false;
    bool answerYes = false;
    int loads = 0, saveDiscards = 0, closeRequests = 0;
    std::vector<std::int32_t> appliedSettings;
    std::vector<std::string> messages, questions;

private:
    SynchronousWorkerPool noWorkers_;
    ::test::FakeClock clock_;
    FakeRenderer* renderer_;
    ScriptedKeys keys_;
    InputSystem::KaNullGamePadDevice pad_{0};
    std::unique_ptr<InputSystem::KaVirtualKey> virtualKey_;
    Random::KaXorshiftRandomGenerator random_;
    GameSetting setting_{""};
    std::unique_ptr<GameProgressData> progress_;
    std::unique_ptr<KaRenderQueue> renderQueue_;
    ScreenFade fade_;
    std::shared_ptr<CSceneFactory> factory_;
    std::unique_ptr<SceneController::KaSceneController> scenes_;
    GameFrame frame_;
    SoundManager* sound_ = nullptr;
    IDungeonRun* dungeon_ = nullptr;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t watchdog_ = kWatchdogFrames;
    float frameSeconds_ = kFrameSeconds;
};

} // namespace Kavra::Testing
