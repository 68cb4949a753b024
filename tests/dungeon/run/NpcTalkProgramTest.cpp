// The real program, headless with keys only: a new game walks the leader across the home floor
// to a character of the yard, faces her and presses the examining key. Her menu opens with her
// kind's answers; choosing her service answers with the decide sound through the real sound
// manager, the menu closes and the leader walks on.

#include "app/AppProgramFixture.h"
#include "app/CGameManager.h"
#include "app/HeadlessRun.h"
#include "app/SoundManager.h"
#include "app/KaSceneController.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/GameSceneKinds.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemLibrary.h"
#include "support/ProgramRun.h"
#include "ui/DungeonMenuController.h"
#include "ui/menus/NpcMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kNpcTalkProgramTestConfirm = 43, kDown = 125;
constexpr std::int32_t kAnswerDecidedSound = 198; // "SE1011"
constexpr int kNpcTalkProgramTestArrowOf[4] = {120, 123, 125, 122}; // up, right, down, left
constexpr GridPoint kNpcTalkProgramTestStepOf[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
constexpr std::int32_t kFacingOf[4] = {0, 2, 4, 6}; // the actors' facing of each arrow
// The character talked to: Akyu, whose menu kind is 10 ("記録を確認する").
constexpr std::int32_t kAkyuType = 0;
constexpr std::int32_t kAkyuKind = 10;
constexpr std::int32_t kNpcMenu = 10;
constexpr std::uint32_t kWalkHold = 6; // a direction walks once held past its first frames
constexpr std::uint32_t kWalkGap = 20;

const CActor* FindActorOfType(CDungeon& run, std::int32_t type)
{
    for (IGameObj* object = run.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (static_cast<CActor*>(object)->status.type == type && object != run.GetMap()->Leader)
            return static_cast<CActor*>(object);
    return nullptr;
}

/// The first of the four steps on a shortest walk over free floor cells to a cell beside
/// `goal` (not across a corner); -1 without one, -2 when standing there.
int FirstStepBeside(const CDungeonMap& map, GridPoint from, GridPoint goal)
{
    const auto beside = [&](GridPoint p) { return std::abs(p.x - goal.x) + std::abs(p.y - goal.y) == 1; };
    if (beside(from))
        return -2;
    std::map<std::pair<int, int>, int> first{{{from.x, from.y}, -1}};
    std::deque<GridPoint> open{from};
    while (!open.empty()) {
        const GridPoint at = open.front();
        open.pop_front();
        for (int d = 0; d < 4; ++d) {
            const GridPoint next{at.x + kNpcTalkProgramTestStepOf[d].x, at.y + kNpcTalkProgramTestStepOf[d].y};
            const CCell* cell = map.GetCell(next.x, next.y);
            if (!cell || !cell->IsFloor() || cell->Occupant(kGameObjActor) || first.count({next.x, next.y}))
                continue;
            const int step = at.x == from.x && at.y == from.y ? d : first[{at.x, at.y}];
            if (beside(next))
                return step;
            first[{next.x, next.y}] = step;
            open.push_back(next);
        }
    }
    return -1;
}

/// The title's confirm presses (past the opening movie and the title animation, then "new
/// game"), then a press every 12 frames for the floor's prologue until the floor is in play.
std::vector<int> NpcTalkProgramTestTitleAndPrologueKeys(std::uint64_t frame)
{
    if (frame < 120)
        return (frame % 20 == 0 || frame % 20 == 1) && frame >= 20 && frame <= 101 ? std::vector<int>{kNpcTalkProgramTestConfirm}
                                                                                  : std::vector<int>{};
    return frame % 12 < 2 ? std::vector<int>{kNpcTalkProgramTestConfirm} : std::vector<int>{};
}

using NpcTalkProgram = AppProgramFixture;

TEST_F(NpcTalkProgram, FacingACharacterAndPressingTheExaminingKeyOpensHerMenuWhoseAnswerIsHeard)
{
    InstallItemLibrary(); // as the program's entry does
    enum class Phase { Walk, Pressed, Stopped, MenuShown, Cancelled, WalkedOn };
    Phase phase = Phase::Walk;
    // Read and written on the game thread only.
    std::uint64_t playFrame = 0;
    std::deque<std::vector<int>> queue;
    std::int32_t menuKind = -1;
    std::vector<std::string> answers;
    GridPoint besideHer{-1, -1};
    GridPoint afterWalk{-1, -1};
    std::int32_t walks = 0;
    std::string failure;
    std::vector<std::int32_t> soundsInMenu; // the effects started while her menu was up
    const auto hold = [&](int key, std::uint32_t frames, std::uint32_t gap) {
        for (std::uint32_t i = 0; i < frames; ++i)
            queue.push_back({key});
        for (std::uint32_t i = 0; i < gap; ++i)
            queue.push_back({});
    };

    // Closed by the test once the leader walked on.
    HeadlessRunRequest request = test::LockStepRun(options_, 8, 9000);
    request.keysOfFrame = [&](std::uint64_t frame) -> std::vector<int> {
        if (playFrame == 0)
            return NpcTalkProgramTestTitleAndPrologueKeys(frame);
        if (queue.empty())
            return {};
        std::vector<int> keys = queue.front();
        queue.pop_front();
        return keys;
    };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        const auto stop = [&](const char* why) {
            failure = why;
            phase = Phase::Stopped;
            game.RequestClose();
        };
        CDungeon* run = test::RunOf(game);
        if (!run || !test::FloorInPlay(*run))
            return;
        if (playFrame == 0) {
            playFrame = frame;
            game.GetSoundManager()->SetPlayListener([&](eSoundCategory category, std::int32_t id) {
                if (category == SoundCategorySE && phase == Phase::MenuShown)
                    soundsInMenu.push_back(id);
            });
        }
        CDungeonMap& map = *run->GetMap();
        const CActor& leader = static_cast<const CActor&>(*map.Leader);
        DungeonMenuController& menus = *run->GetMenus();
        const Menu* current = menus.GetCurrentMenu();
        if (phase == Phase::Pressed && current && current->GetMenuIndex() == kNpcMenu &&
            current->GetState() == Menu::StateOpen) {
            // Her menu is up, showing her answers: down to her service and confirm.
            const auto& npcMenu = static_cast<const NpcMenu&>(*current);
            menuKind = npcMenu.GetResult();
            for (int i = 0; i < npcMenu.Choices().count; ++i)
                answers.push_back(npcMenu.Choices().answers[i]);
            phase = Phase::MenuShown;
            hold(kDown, 2, 10);
            hold(kNpcTalkProgramTestConfirm, 2, 90);
            return;
        }
        if (!queue.empty() || frame < playFrame + 60)
            return;
        const CActor* akyu = FindActorOfType(*run, kAkyuType);
        if (!akyu)
            return stop("the home floor has no Akyu");
        switch (phase) {
        case Phase::Walk: {
            const int step = FirstStepBeside(map, leader.cell, akyu->cell);
            if (step == -1 || ++walks > 60)
                return stop("the leader does not get beside Akyu");
            if (step >= 0) {
                hold(kNpcTalkProgramTestArrowOf[step], kWalkHold, kWalkGap);
                return;
            }
            // Beside her: the arrow towards her turns the leader (she stands in the way), then
            // the examining key.
            int towards = 0;
            while (leader.cell.x + kNpcTalkProgramTestStepOf[towards].x != akyu->cell.x || leader.cell.y + kNpcTalkProgramTestStepOf[towards].y != akyu->cell.y)
                ++towards;
            if (leader.GetFacing() != kFacingOf[towards]) {
                hold(kNpcTalkProgramTestArrowOf[towards], kWalkHold, kWalkGap);
                return;
            }
            besideHer = leader.cell;
            phase = Phase::Pressed;
            hold(kNpcTalkProgramTestConfirm, 2, 90);
            return;
        }
        case Phase::Pressed:
            stop("the examining key opened no menu");
            return;
        case Phase::MenuShown:
            if (menus.IsMenuMode())
                return;
            // Play goes on: the leader walks a step away from her.
            phase = Phase::Cancelled;
            for (int d = 0; d < 4; ++d) {
                const CCell* cell = map.GetCell(leader.cell.x + kNpcTalkProgramTestStepOf[d].x, leader.cell.y + kNpcTalkProgramTestStepOf[d].y);
                if (cell && cell->IsFloor() && !cell->Occupant(kGameObjActor)) {
                    hold(kNpcTalkProgramTestArrowOf[d], kWalkHold, kWalkGap);
                    return;
                }
            }
            return;
        case Phase::Cancelled:
            afterWalk = leader.cell;
            phase = Phase::WalkedOn;
            game.RequestClose();
            return;
        case Phase::Stopped:
        case Phase::WalkedOn:
            return;
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_NE(playFrame, 0u) << "the home floor never reached its play";
    ASSERT_EQ(failure, "");
    ASSERT_GE(static_cast<int>(phase), static_cast<int>(Phase::MenuShown)) << "her menu never opened";
    EXPECT_EQ(menuKind, kAkyuKind);
    const std::vector<std::string> expected{NpcMenu::kTalk, NpcMenu::Kind(kAkyuKind)->answer};
    EXPECT_EQ(answers, expected) << "talk and her service, offered again on every visit home";
    EXPECT_NE(std::find(soundsInMenu.begin(), soundsInMenu.end(), kAnswerDecidedSound), soundsInMenu.end())
        << "confirming an answer is heard";
    ASSERT_EQ(phase, Phase::WalkedOn) << "the menu did not close after her service";
    EXPECT_NE(afterWalk, besideHer) << "the leader did not walk on after the menu closed";
}

} // namespace
