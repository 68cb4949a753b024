// The real program, run headless with scripted keys: a new game from the title enters the
// dungeon, whose first floor plays its prologue from the data file to the end.

#include "adventure/AdventureSceneHost.h"
#include "app/AppProgramFixture.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/GameSceneKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kConfirm = 43;
constexpr int kSkip = 17;

using DungeonPrologue = AppProgramFixture;

TEST_F(DungeonPrologue, ANewGamePlaysTheFirstFloorsPrologueToItsEnd)
{
    AdventureSceneHost* story = nullptr; // read and written on the game thread only
    std::vector<std::int32_t> states;
    std::uint64_t endFrame = 0;
    HeadlessRunRequest request;
    request.options = options_;
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.frames = 480; // the scene ends near frame 360
    request.keysOfFrame = [&](std::uint64_t frame) -> std::vector<int> {
        // The title: past the opening movie and the title animation, then "new game".
        if (frame < 120)
            return (frame % 20 == 0 || frame % 20 == 1) && frame >= 20 && frame <= 101 ? std::vector<int>{kConfirm}
                                                                                      : std::vector<int>{};
        if (!story || !story->IsRunning() || frame % 12 >= 2)
            return {};
        // The scene: decide through messages, the choice and the waits; a movie is skipped.
        return {story->Player().GetState() == AdvState::Movie ? kSkip : kConfirm};
    };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        auto scene = std::dynamic_pointer_cast<CDungeonScene>(game.GetSceneController()->GetTopScene());
        story = scene ? scene->GetStory() : nullptr;
        if (!story)
            return;
        const std::int32_t state = story->Player().GetState();
        if (states.empty() || states.back() != state)
            states.push_back(state);
        if (states.size() > 1 && state == AdvState::Open && endFrame == 0)
            endFrame = frame;
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_FALSE(states.empty()) << "the dungeon was never entered with its story";
    for (std::int32_t state : {AdvState::Message, AdvState::Choice, AdvState::WaitAnim})
        EXPECT_NE(std::find(states.begin(), states.end(), state), states.end()) << state;
    EXPECT_NE(endFrame, 0u) << "the prologue ran to its end";
    RecordProperty("endFrame", std::to_string(endFrame));
}

} // namespace
