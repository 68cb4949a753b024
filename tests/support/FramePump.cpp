/*
 * Runs the game's frame function one step at a time and answers the services that scenes call on.
 * A step clears the previous drawing, updates, and draws only if the update says to go on; Run,
 * Enter and RunUntil all go through it. Step reports an ended loop by its result alone, while Run
 * also records a test failure.
 */
#include "support/FramePump.h"

#include "engine/input_system/KaGameKeyBinds.h"
#include "engine/media/CTexCacheContainer.h"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace Kavra::Testing {

FramePump::FramePump(std::uint32_t seed)
    : renderer_(new FakeRenderer), virtualKey_(std::make_unique<InputSystem::KaVirtualKey>()),
      progress_(std::make_unique<GameProgressData>()), renderQueue_(std::make_unique<KaRenderQueue>()),
      factory_(std::make_shared<CSceneFactory>(*this)),
      scenes_(std::make_unique<SceneController::KaSceneController>())
{
    random_.Seed(seed);
    setting_.Load(); // no file: the defaults
    virtualKey_->AddDevice(&keys_);
    virtualKey_->AddDevice(&pad_);
    InputSystem::ApplyGameButtonBinds(*virtualKey_, InputSystem::kDefaultKeyBinds, InputSystem::kDefaultPadBinds);
    scenes_->SetFactory(factory_);
    CTexCacheContainer::SetRenderer(renderer_);
}

FramePump::~FramePump()
{
    // Scenes go first: they may still reach every other part on their way out.
    scenes_->Clear();
    scenes_.reset();
    // Unset before the release, so the texture container does not keep a pointer to a renderer the
    // pump has let go.
    CTexCacheContainer::SetRenderer(nullptr);
    renderer_->Release();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the pump runs without a window";
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "the pump runs without GL";
}

bool FramePump::ApplySetting(std::int32_t kind)
{
    appliedSettings.push_back(kind);
    // The key binds take effect as in the game; fonts and volumes are the test's own.
    constexpr std::int32_t kAllSettings = -1, kKeySetting = 2;
    const auto count = static_cast<std::size_t>(GameSetting::kGameKeyCount);
    // copy_n reads exactly count entries without checking, so both lists must have that size;
    // otherwise the current binds stay.
    if ((kind == kKeySetting || kind == kAllSettings) && setting_.KeyboardKeys.size() == count &&
        setting_.PadKeys.size() == count) {
        InputSystem::GameButtonBinds keyboard{}, pad{};
        std::copy_n(setting_.KeyboardKeys.begin(), count, keyboard.begin());
        std::copy_n(setting_.PadKeys.begin(), count, pad.begin());
        InputSystem::ApplyGameButtonBinds(*virtualKey_, keyboard, pad);
    }
    return true;
}

bool FramePump::LoadGame()
{
    ++loads;
    return loadSucceeds;
}

void FramePump::DiscardSaveFile()
{
    saveExists = false;
    ++saveDiscards;
}

bool FramePump::AskYesNo(const char* text)
{
    questions.emplace_back(text);
    return answerYes;
}

bool FramePump::Step()
{
    keys_.StartFrame(frameNumber_);
    Drawer().ClearRecords();
    const bool running = frame_.Update(*this, frameSeconds_);
    if (running) {
        Drawer().Begin();
        GameFrame::Draw(*this);
        Drawer().End();
    }
    // Counts the ending frame too, which is why Run subtracts one: a failure in the very first
    // step leaves 1 here and is reported as frame 0.
    ++frameNumber_;
    return running;
}

bool FramePump::Run(std::uint64_t frames)
{
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (!Step()) {
            ADD_FAILURE() << "the frame loop ended at frame " << frameNumber_ - 1;
            return false;
        }
    }
    return true;
}

bool FramePump::Enter(std::int32_t sceneNumber)
{
    scenes_->RequestScene(sceneNumber);
    return Run(1) && scenes_->GetTopSceneNumber() == sceneNumber;
}

// Asks settled only after a frame, so one runs even if the condition already holds. With a limit
// of 3 it is asked after frames 1, 2 and 3, then the wait fails.
bool FramePump::RunUntil(const std::function<bool()>& settled)
{
    for (std::uint64_t i = 0; i < watchdog_; ++i) {
        if (!Run(1))
            return false;
        if (settled())
            return true;
    }
    ADD_FAILURE() << "not settled after " << watchdog_ << " frames";
    return false;
}

} // namespace Kavra::Testing
