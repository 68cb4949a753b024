#include "app/CMovieTestScene.h"

#include "app/AppProgramFixture.h"
#include "app/CMainApp.h"
#include "app/CSceneFactory.h"
#include "app/HeadlessRun.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/TheoraPlayer.h"
#include "support/FramePump.h"
#include "support/TestDataArchive.h"

#include <memory>

using Kavra::System::singleton;

using CMovieTestSceneRun = AppProgramFixture;

namespace {

struct MovieSeen {
    bool open = false;
    bool playing = false;
    bool withSound = false;
    std::uint32_t frameWidth = 0;
    float volume = -1;
    bool openAfterReset = false;
    bool framesConverted = false;
    bool closedOnExit = false;
};

// Enters the movie test with the given quality, lets it run until a movie frame was
// converted (bounded), goes through a device reset and leaves for the result scene.
MovieSeen RunMovieTest(const GameRunOptions& options, std::int32_t quality)
{
    MovieSeen seen;
    std::shared_ptr<CMovieTestScene> scene;
    std::uint64_t leftAt = 0;
    HeadlessRunRequest request;
    request.options = options;
    request.frames = 600; // a bound; the hook closes the window once it has seen everything
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        auto* controller = game.GetSceneController();
        if (frame == 0) {
            GameSetting& setting = singleton<CMainApp>::GetInstance()->GetSetting();
            setting.MovieQuality = quality;
            setting.SetBGMVolume(40);
            controller->RequestScene(CSceneFactory::kMovieTest);
        } else if (frame == 1) {
            scene = std::dynamic_pointer_cast<CMovieTestScene>(controller->GetTopScene());
            if (!scene || !scene->GetPlayer())
                return singleton<CMainApp>::GetInstance()->PostMessage(platform::msg::kClose, 0, 0), void();
            auto* player = scene->GetPlayer();
            seen.open = player->IsOpen();
            seen.playing = player->IsPlaying();
            seen.withSound = player->HasAudioOutputThread();
            seen.frameWidth = player->FrameWidth();
            seen.volume = player->GetVolume();
            game.ReleaseDeviceObjects();
            game.RestoreDeviceObjects();
            seen.openAfterReset = player->IsOpen();
        } else if (leftAt == 0 && scene && scene->GetPlayer()) {
            if (scene->GetPlayer()->FramesConverted() > 0 || frame > 400) {
                seen.framesConverted = scene->GetPlayer()->FramesConverted() > 0;
                controller->RequestScene(CSceneFactory::kResult);
                leftAt = frame;
            }
        } else if (leftAt != 0 && frame == leftAt + 1) {
            seen.closedOnExit = scene->GetPlayer() == nullptr;
            scene.reset();
            singleton<CMainApp>::GetInstance()->PostMessage(platform::msg::kClose, 0, 0);
        }
    };
    RunHeadless(request);
    return seen;
}

} // namespace

struct QualityCase {
    std::int32_t quality;
    std::uint32_t frameWidth; // the small pack's movies are smaller (coded width)
};

// One run of the program per test: the engine runs once per process.
class CMovieTestSceneQualityRun : public CMovieTestSceneRun, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(CMovieTestSceneQualityRun, PlaysMovieOneOfThePackTheQualityChoosesUntilItExits)
{
    const QualityCase c = GetParam();
    const MovieSeen seen = RunMovieTest(options_, c.quality);
    EXPECT_TRUE(seen.open);
    EXPECT_TRUE(seen.playing);
    EXPECT_TRUE(seen.withSound) << "the movie's sound goes to the game's mixer";
    EXPECT_EQ(seen.frameWidth, c.frameWidth);
    EXPECT_FLOAT_EQ(seen.volume, 0.4f);
    EXPECT_TRUE(seen.openAfterReset);
    EXPECT_TRUE(seen.framesConverted);
    EXPECT_TRUE(seen.closedOnExit);
}

INSTANTIATE_TEST_SUITE_P(Qualities, CMovieTestSceneQualityRun,
                         ::testing::Values(QualityCase{0, 640}, QualityCase{1, 960}));

TEST(CMovieTestScenePump, AMissingMovieStillEntersTheSceneQueuesItsFrameAndClosesOnExit)
{
    TestDataArchive data({{"other.bin", {1, 2, 3}}}); // no movie pack
    Kavra::Testing::FramePump game;
    game.GetSetting().SetBGMVolume(40);
    ASSERT_TRUE(game.Enter(CSceneFactory::kMovieTest));
    auto scene = std::dynamic_pointer_cast<CMovieTestScene>(game.GetSceneController()->GetTopScene());
    ASSERT_TRUE(scene && scene->GetPlayer());
    EXPECT_FALSE(scene->GetPlayer()->IsOpen());
    EXPECT_FLOAT_EQ(scene->GetPlayer()->GetVolume(), 0.4f) << "the music volume of the settings";
    EXPECT_EQ(game.GetRenderQueue()->Size(), 1u) << "the movie frame is queued every frame";
    EXPECT_TRUE(game.Drawer().draws.empty()) << "and draws nothing without a movie";

    ASSERT_TRUE(game.Enter(CSceneFactory::kResult));
    EXPECT_EQ(scene->GetPlayer(), nullptr);
}
