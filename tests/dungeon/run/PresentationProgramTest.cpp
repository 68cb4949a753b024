// The real program, headless in lock step on the home floor a new game starts on, read back
// from its off-screen frames: the caution picture an action shows is drawn in its layer of the
// frame, and a menu opened while the message window shows a line hides it for good.

#include "app/AppProgramFixture.h"
#include "app/CGameManager.h"
#include "app/HeadlessRun.h"
#include "dungeon/DungeonDescription.h"
#include "engine/media/TextBoxLog.h"
#include "dungeon/map/CCell.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/presentation/CautionPicture.h"
#include "game/turns/CCautionAction.h"
#include "items/ItemLibrary.h"
#include "platform/picture/Picture.h"
#include "support/ProgramRun.h"
#include "ui/DungeonMenuController.h"
#include "ui/DungeonMessageWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kPresentationProgramTestConfirm = 43, kMenu = 30;
constexpr int kPresentationProgramTestArrowOf[4] = {120, 123, 125, 122}; // up, right, down, left
constexpr GridPoint kPresentationProgramTestStepOf[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
// Where the caution picture stands, and the message window.
constexpr int kCautionLeft = static_cast<int>(kCautionPictureX), kCautionTop = static_cast<int>(kCautionPictureY);
constexpr int kCautionRight = kCautionLeft + static_cast<int>(kCautionPictureRight - kCautionPictureLeft);
constexpr int kCautionBottom = kCautionTop + static_cast<int>(kCautionPictureBottom - kCautionPictureTop);
constexpr int kWindowLeft = 46, kWindowTop = 552, kWindowRight = 1233, kWindowBottom = 676;

/// The title's confirm presses (past the opening movie and the title animation, then "new
/// game"), then a press every 12 frames for the floor's prologue until the floor is in play.
std::vector<int> PresentationProgramTestTitleAndPrologueKeys(std::uint64_t frame)
{
    if (frame < 120)
        return (frame % 20 == 0 || frame % 20 == 1) && frame >= 20 && frame <= 101 ? std::vector<int>{kPresentationProgramTestConfirm}
                                                                                  : std::vector<int>{};
    return frame % 12 < 2 ? std::vector<int>{kPresentationProgramTestConfirm} : std::vector<int>{};
}

using PresentationProgram = AppProgramFixture;

TEST_F(PresentationProgram, TheCautionPictureIsDrawnAndAMenuHidesTheMessageWindowForGood)
{
    InstallItemLibrary(); // as the program's entry does
    enum class Phase { Settle, Caution, Shown, Menu, Done, Stopped };
    Phase phase = Phase::Settle;
    // Read and written on the game thread only.
    std::uint64_t playFrame = 0, phaseFrame = 0;
    platform::picture::Picture baseline, caution;
    bool messageShownAtMenu = false, menuOpened = false;
    std::int32_t cursorAfterMenu = 0;
    std::string failure;
    bool holdMenu = false;
    int walkKey = -1; // held while the leader takes the step that lets the queue play

    HeadlessRunRequest request = test::LockStepRun(options_, 2, 6000);
    request.keysOfFrame = [&](std::uint64_t frame) -> std::vector<int> {
        if (playFrame == 0)
            return PresentationProgramTestTitleAndPrologueKeys(frame);
        if (walkKey >= 0)
            return {walkKey};
        return holdMenu ? std::vector<int>{kMenu} : std::vector<int>{};
    };
    // The texts each frame draws: once the menu has closed, none may stand in the message window.
    Kavra::FontLib::TextBoxLog texts;
    Kavra::FontLib::TextBoxLog::Install(&texts);
    std::size_t textsInWindow = 0;
    const auto InWindow = [](const std::vector<Kavra::FontLib::DrawnTextBox>& drawnTexts) {
        std::size_t count = 0;
        for (const Kavra::FontLib::DrawnTextBox& text : drawnTexts)
            count += text.alpha > 0.1f && text.top >= kWindowTop && text.bottom <= kWindowBottom &&
                     text.left >= kWindowLeft && text.right <= kWindowRight;
        return count;
    };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        const std::vector<Kavra::FontLib::DrawnTextBox> drawnTexts = texts.Take();
        const auto stop = [&](const char* why) {
            failure = why;
            phase = Phase::Stopped;
            game.RequestClose();
        };
        const auto next = [&](Phase to) {
            phase = to;
            phaseFrame = frame;
        };
        CDungeon* run = test::RunOf(game);
        if (phase == Phase::Stopped || phase == Phase::Done || !run || !test::FloorInPlay(*run))
            return;
        if (playFrame == 0)
            playFrame = phaseFrame = frame;
        CActor* leader = run->GetLeader();
        CActionManager& actions = *run->GetActions();
        DungeonMessageWindow& messages = *run->GetMessages();
        if (frame > phaseFrame + 900) {
            static const char* const kStuck[] = {"the floor never settled", "the caution never played",
                                                 "the caution never ended", "the menu never closed"};
            return stop(kStuck[std::min(static_cast<int>(phase), 3)]);
        }
        switch (phase) {
        case Phase::Settle:
            // The leader stands in the middle of the screen: hidden, the floor behind the
            // picture stays still.
            if (frame < playFrame + 90 || !drawn)
                return;
            leader->SetVisible(false);
            if (frame < playFrame + 100)
                return;
            if (messages.GetCursor() >= 0)
                return; // whatever the floor said first has faded
            if (!test::ReadProgramFrame(game, baseline))
                return stop("the frame cannot be read");
            if (!actions.PushAction(new CCautionAction(leader, 0, run->GetDescription()->InterfaceTextures())))
                return stop("the caution was refused");
            // The queue plays when the leader's turn ends: a step onto a free cell beside it.
            for (int d = 0; d < 4 && walkKey < 0; ++d) {
                const CCell* cell = run->GetMap()->GetCell(leader->cell.x + kPresentationProgramTestStepOf[d].x, leader->cell.y + kPresentationProgramTestStepOf[d].y);
                if (cell && cell->IsFloor() && !cell->Occupant(kGameObjActor))
                    walkKey = kPresentationProgramTestArrowOf[d];
            }
            next(Phase::Caution);
            return;
        case Phase::Caution:
            if (frame > phaseFrame + 6)
                walkKey = -1;
            if (!drawn || actions.BatchCount() == 0)
                return;
            if (!test::ReadProgramFrame(game, caution))
                return stop("the frame cannot be read");
            walkKey = -1; // the step is taken: its turn has ended and the caution plays
            next(Phase::Shown);
            return;
        case Phase::Shown:
            // Once the caution has played, its line is on show: the menu opens over it.
            if (actions.BatchCount() != 0 || actions.QueuedCount() != 0 || frame < phaseFrame + 10 || !drawn)
                return;
            messageShownAtMenu = messages.GetCursor() >= 0 && InWindow(drawnTexts) > 0;
            holdMenu = true;
            next(Phase::Menu);
            return;
        case Phase::Menu:
            menuOpened = menuOpened || run->GetMenus()->IsMenuMode();
            if (frame == phaseFrame + 30)
                holdMenu = false; // let go: the cross menu closes
            if (frame < phaseFrame + 30 || run->GetMenus()->IsMenuMode() || !drawn || frame < phaseFrame + 40)
                return;
            cursorAfterMenu = messages.GetCursor();
            textsInWindow = InWindow(drawnTexts);
            phase = Phase::Done;
            game.RequestClose();
            return;
        default:
            return;
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    Kavra::FontLib::TextBoxLog::Install(nullptr);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_NE(playFrame, 0u) << "the home floor never reached its play";
    ASSERT_EQ(failure, "");
    ASSERT_EQ(phase, Phase::Done);
    EXPECT_GT(test::ChangedShare(baseline, caution, kCautionLeft, kCautionTop, kCautionRight, kCautionBottom), 0.3f)
        << "the caution picture is drawn over the floor while its action plays";
    EXPECT_TRUE(messageShownAtMenu) << "the caution's line was on show when the menu opened";
    EXPECT_TRUE(menuOpened) << "the held menu button opened the cross menu";
    EXPECT_EQ(cursorAfterMenu, -1) << "the menu hid the message window";
    // The floor behind the window has moved with the leader's step: the drawn texts tell.
    EXPECT_EQ(textsInWindow, 0u) << "no message comes back once the menu has closed";
}

} // namespace
