// The one frame function, run through the test frame pump.

#include "app/GameFrame.h"

#include "app/CSceneFactory.h"
#include "app/KaSceneBase.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/ScreenFade.h"
#include "support/FramePump.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kavra::Testing::FramePump;

// Counts its updates and queues one sprite a frame.
class CountingScene : public Kavra::SceneController::KaSceneBase {
public:
    explicit CountingScene(IGameServices& game, std::vector<std::string>& log) : game_(game), log_(log) {}
    bool Update(float) override
    {
        log_.push_back("scene");
        return true;
    }
    bool Draw() override
    {
        // Nothing is drawn here: the lambda runs when the queue is drawn and captures this, so the
        // scene must still exist then.
        game_.GetRenderQueue()->Add(
            [this] {
                const Kavra::Graphics::KaRectF rect{0, 0, 32, 32};
                game_.GetSpriteDraw()->Draw(nullptr, &rect, &rect);
            },
            0);
        return true;
    }

private:
    IGameServices& game_;
    // Both members are references owned by the test, which must keep them alive as long as the
    // scene.
    std::vector<std::string>& log_;
};

// Entering the scene runs one frame and Run(1) a second, so the log holds two rounds of input,
// turns, scene.
TEST(GameFrame, PartsRunInOrderBetweenTheButtonsAndTheScenesAndTheFadeDrawsOverTheQueue)
{
    // The default key for game button 0, the button the input part asks about.
    constexpr int kUpArrow = 120;
    FramePump game;
    std::vector<std::string> log;
    game.Factory().Register(CSceneFactory::kTitle, [&log](IGameServices& services) {
        return std::make_shared<CountingScene>(services, log);
    });
    game.Frame().AddPart("input", [&](float dt) {
        EXPECT_FLOAT_EQ(dt, FramePump::kFrameSeconds);
        log.push_back(game.GetVirtualKey()->IsDown(0) ? "input:down" : "input:up");
    });
    game.Frame().AddPart("turns", [&](float) { log.push_back("turns"); });
    EXPECT_EQ(game.Frame().PartNames(), (std::vector<std::string>{"input", "turns"}));

    // One key list per frame: none for the entering frame, giving "input:up", then the arrow,
    // giving "input:down".
    game.Keys().Script({{}, {kUpArrow}});
    ASSERT_TRUE(game.Enter(CSceneFactory::kTitle));
    // Started between the two frames, so a single step of the one-second fade must already give a
    // visible alpha.
    game.GetScreenFade().FadeOut(1.0f, 0, 0, 0);
    ASSERT_TRUE(game.Run(1));
    EXPECT_EQ(log, (std::vector<std::string>{"input:up", "turns", "scene", "input:down", "turns", "scene"}));
    ASSERT_EQ(game.Drawer().draws.size(), 1u);
    ASSERT_EQ(game.Drawer().fills.size(), 1u) << "the fade covers the frame";
    EXPECT_GT(game.Drawer().fills[0].color[3], 0.0f);
    EXPECT_GT(game.Drawer().fills[0].sequence, game.Drawer().draws[0].sequence) << "over the queued drawing";
    EXPECT_EQ(game.GetFrameNumber(), 2u);
}

TEST(GameFrame, APumpRunThatNeverSettlesFailsAtTheWatchdog)
{
    FramePump game;
    game.SetWatchdog(5);
    ASSERT_TRUE(game.Enter(CSceneFactory::kTitle));
    // The condition can never hold, so the run has to end by the watchdog. The macro passes on
    // exactly one non-fatal failure containing this text.
    EXPECT_NONFATAL_FAILURE(game.RunUntil([] { return false; }), "not settled after 5 frames");
    // One frame from entering plus the five the watchdog allows.
    EXPECT_EQ(game.GetFrameNumber(), 6u);
}

} // namespace
