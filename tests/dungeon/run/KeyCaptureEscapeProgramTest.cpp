// The real program, headless in lock step on the sample dungeon's first floor: the keyboard's
// key capture is opened through the cross menu and the configuration menu's keys tab, and the
// Escape key goes down as a key event brings it (its key down in the keyboard state, its
// message to the game's window), is held a while (the key repeating) and let go. It leaves the
// capture with the keys as they were; the window stays open and the game goes on.

#include "app/AppProgramFixture.h"
#include "app/CMainApp.h"
#include "app/GameSetting.h"
#include "engine/system/singleton.h"
#include "items/ItemLibrary.h"
#include "platform/window/WindowMessage.h"
#include "support/ProgramRun.h"
#include "ui/DungeonMenuController.h"
#include "ui/menus/ConfigurationMenu.h"
#include "ui/menus/KeyConfigWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KeyCaptureEscapeProgram = AppProgramFixture;
using Kavra::System::singleton;

// Keyboard keys of the default binds (the engine's key table); Escape is key 0.
constexpr int kEscapeTestMenuKey = 30, kEscapeTestRightKey = 123, kEscapeTestNextTabKey = 16, kEscapeTestConfirmKey = 43, kEscapeTestEscapeKey = 0;
/// The keyboard code of Escape in a key message's parameter (bits 16 to 23).
constexpr std::intptr_t kEscapeTestEscapeCode = 0x01;
/// Frames Escape is held down.
constexpr std::uint64_t kEscapeTestHeldFrames = 40;
/// Frames the game must go on after the Escape for the window to count as open.
constexpr std::uint64_t kEscapeTestFramesAfter = 120;

ConfigurationMenu* EscapeTestConfiguration(CDungeon& run)
{
    DungeonMenuController* menus = run.GetMenus();
    Menu* current = menus ? menus->GetCurrentMenu() : nullptr;
    return current && current->GetMenuIndex() == MenuConfiguration ? static_cast<ConfigurationMenu*>(current) : nullptr;
}

TEST_F(KeyCaptureEscapeProgram, EscapeLeavesTheKeyCaptureAndTheGameGoesOn)
{
    InstallItemLibrary(); // as the program's entry does
    enum class Phase { Settle, CrossMenu, Tabs, Capture, Escape, After, Done };
    Phase phase = Phase::Settle;
    // Game thread only.
    std::uint64_t phaseFrame = 0, escapeFrame = 0;
    std::vector<int> keys; // held in the next frame
    std::vector<std::int32_t> keysBefore;
    std::int32_t stateAfter = -1;
    std::vector<std::int32_t> keysAfter;
    std::string failure;

    HeadlessRunRequest request = test::LockStepRunFrom(options_, {0, 0}, 4, 6000);
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        const auto next = [&](Phase to) {
            phase = to;
            phaseFrame = frame;
        };
        const auto press = [&](std::vector<int> down) { keys = frame % 24 < 2 ? std::move(down) : std::vector<int>{}; };
        CDungeon* run = test::RunOf(game);
        if (phase == Phase::Done || !run)
            return;
        if (phase != Phase::After && frame > phaseFrame + 900 + (phase == Phase::Settle ? 1200 : 0)) {
            failure = "stuck in phase " + std::to_string(static_cast<int>(phase));
            next(Phase::Done);
            game.RequestClose();
            return;
        }
        ConfigurationMenu* configuration = EscapeTestConfiguration(*run);
        auto* capture = configuration ? dynamic_cast<KeyConfigWindow*>(configuration->GetWindow(ConfigurationMenu::TabKeys))
                                      : nullptr;
        switch (phase) {
        case Phase::Settle:
            // The floor's prologue is confirmed line by line; then its banner settles.
            if (!test::FloorInPlay(*run)) {
                phaseFrame = frame;
                press({kEscapeTestConfirmKey});
            } else if (frame > phaseFrame + 90) {
                keys.clear();
                next(Phase::CrossMenu);
            }
            return;
        case Phase::CrossMenu:
            // The cross menu while its button is held; its right panel is the configuration.
            keys = frame < phaseFrame + 20 ? std::vector<int>{kEscapeTestMenuKey}
                   : frame < phaseFrame + 24 ? std::vector<int>{kEscapeTestMenuKey, kEscapeTestRightKey}
                                             : std::vector<int>{};
            if (configuration)
                next(Phase::Tabs);
            return;
        case Phase::Tabs:
            if (configuration && configuration->GetTab() == ConfigurationMenu::TabKeys) {
                keys.clear();
                keysBefore = game.GetSetting().KeyboardKeys;
                next(Phase::Capture);
                return;
            }
            if (frame > phaseFrame + 30)
                press({kEscapeTestNextTabKey});
            return;
        case Phase::Capture:
            if (capture && capture->GetState() == KeyConfigWindow::StateCaptureKeyboard) {
                keys.clear();
                if (frame > phaseFrame + 40) { // the capture takes keys now
                    escapeFrame = frame;
                    keys = {kEscapeTestEscapeKey};
                    singleton<CMainApp>::GetInstance()->PostMessage(platform::msg::kKeyDown, platform::vk::kEscape,
                                                                    1 | (kEscapeTestEscapeCode << 16));
                    next(Phase::Escape);
                }
                return;
            }
            if (frame > phaseFrame + 20)
                press({kEscapeTestConfirmKey});
            return;
        case Phase::Escape:
            // Held a while, as a hand holds a key, the key repeating once; then let go.
            if (frame == escapeFrame + kEscapeTestHeldFrames / 2)
                singleton<CMainApp>::GetInstance()->PostMessage(platform::msg::kKeyDown, platform::vk::kEscape,
                                                                1 | (kEscapeTestEscapeCode << 16) | (std::intptr_t(1) << 30));
            if (frame == escapeFrame + kEscapeTestHeldFrames) {
                keys.clear();
                singleton<CMainApp>::GetInstance()->PostMessage(platform::msg::kKeyUp, platform::vk::kEscape,
                                                                1 | (kEscapeTestEscapeCode << 16) | (std::intptr_t(3) << 30));
                next(Phase::After);
            }
            return;
        case Phase::After:
            if (frame < escapeFrame + kEscapeTestFramesAfter)
                return;
            stateAfter = capture ? capture->GetState() : -1;
            keysAfter = game.GetSetting().KeyboardKeys;
            next(Phase::Done);
            game.RequestClose();
            return;
        case Phase::Done:
            return;
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    ASSERT_EQ(failure, "") << "after " << result.framesRun << " frames";
    ASSERT_NE(escapeFrame, 0u) << "the capture never opened";
    EXPECT_GE(result.framesRun, escapeFrame + kEscapeTestFramesAfter) << "the window closed on the Escape";
    EXPECT_EQ(stateAfter, KeyConfigWindow::StateCommands) << "the capture is still open";
    EXPECT_EQ(keysAfter, keysBefore);
}

} // namespace
