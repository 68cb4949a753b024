// The real program, run headless with scripted keys: a new game from the title enters the
// sample dungeon, plays the first floor's prologue and reaches the generated floor's play.

#include "app/AppProgramFixture.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/GameSceneKinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kConfirm = 43;

using DungeonRunProgram = AppProgramFixture;

TEST_F(DungeonRunProgram, ANewGameEntersTheSampleDungeonAndPlaysItsGeneratedFloor)
{
    std::vector<std::int32_t> states; // the run's states in order, game thread only
    std::int32_t mapWidth = 0;
    std::uint64_t playFrame = 0;
    HeadlessRunRequest request;
    request.options = options_;
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.frames = 600;
    request.pngPath = dir_.File("run.png");
    request.keysOfFrame = [&](std::uint64_t frame) -> std::vector<int> {
        // The title: past the opening movie and the title animation, then "new game"; then the
        // prologue's message is confirmed.
        if (frame < 120)
            return (frame % 20 == 0 || frame % 20 == 1) && frame >= 20 && frame <= 101 ? std::vector<int>{kConfirm}
                                                                                      : std::vector<int>{};
        return frame % 12 < 2 ? std::vector<int>{kConfirm} : std::vector<int>{};
    };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        auto scene = std::dynamic_pointer_cast<CDungeonScene>(game.GetSceneController()->GetTopScene());
        CDungeon* run = scene ? scene->GetDungeon() : nullptr;
        if (!run)
            return;
        if (states.empty() || states.back() != run->GetState())
            states.push_back(run->GetState());
        if (run->GetState() == CDungeon::kFloorPlay && playFrame == 0) {
            playFrame = frame;
            mapWidth = run->GetMap()->GetWidth();
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_FALSE(states.empty()) << "the dungeon was never entered";
    EXPECT_EQ(states.front(), CDungeon::kFloorStart);
    ASSERT_NE(playFrame, 0u) << "the first floor never reached its play";
    EXPECT_EQ(mapWidth, 64) << "the first floor is the sample's generated 64 x 40 floor";
    EXPECT_TRUE(result.pictureWritten);
    RecordProperty("playFrame", std::to_string(playFrame));
}

} // namespace
