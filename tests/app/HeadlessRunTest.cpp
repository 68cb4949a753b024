#include "app/HeadlessRun.h"

#include "app/AppProgramFixture.h"
#include "app/AppTitle.h"
#include "app/CGameManager.h"
#include "app/CSceneFactory.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/thread/WorkerThreadPool.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"
#include "platform/InstanceLock.h"
#include "platform/TextEncoding.h"
#include "platform/picture/PictureCodec.h"
#include "support/RecordingMessageSink.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>
#include <vector>

namespace gfx = Kavra::Graphics;

namespace {

// Fills the top-left quarter of the logical screen with red.
void QueueRedQuarter(IGameServices& game)
{
    game.GetRenderQueue()->Add(
        [&game] {
            const float red[4] = {1, 0, 0, 1};
            const gfx::KaRectF quarter{0, 0, 640, 360};
            game.GetSpriteDraw()->FillRect(red, &quarter);
        },
        0);
}

std::uint32_t Pixel(const platform::picture::Picture& picture, std::uint32_t x, std::uint32_t y)
{
    const std::uint8_t* p = &picture.rgba[(y * picture.width + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Frames to run; the sanitizer runs ask for more through KAVRA_HEADLESS_FRAMES.
std::uint64_t FramesToRun()
{
    const char* frames = std::getenv("KAVRA_HEADLESS_FRAMES");
    return frames ? std::strtoull(frames, nullptr, 10) : 30;
}

} // namespace

using HeadlessRun = AppProgramFixture;

TEST_F(HeadlessRun, RunsTheProgramAndWritesTheDrawnFrame)
{
    options_.sceneKinds = CallbackSceneKind(CSceneFactory::kTitle, QueueRedQuarter);
    HeadlessRunRequest request;
    request.options = options_;
    request.frames = FramesToRun();
    request.pngPath = dir_.File("frame.png");

    test::RecordedMessages().Take();
    const auto result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_GE(result.framesRun, request.frames);
    EXPECT_GE(result.framesDrawn, 1u);
    ASSERT_TRUE(result.pictureWritten);

    const auto picture = platform::picture::LoadPictureFile(request.pngPath);
    ASSERT_TRUE(picture.has_value());
    EXPECT_GE(picture->width, 1280u);
    EXPECT_GE(picture->height, 720u);
    EXPECT_EQ(Pixel(*picture, 10, 10), 0xFF0000FFu) << "the queued fill";
    EXPECT_EQ(Pixel(*picture, 639, 359), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*picture, 640, 10), 0x000000FFu) << "cleared to opaque black";
    EXPECT_EQ(Pixel(*picture, 1279, 719), 0x000000FFu);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("config.ini"))) << "the first run writes the settings";
    EXPECT_EQ(platform::InstanceLock::PathFor(options_.instanceName), dir_.File(options_.instanceName + ".lock"));
    EXPECT_FALSE(std::filesystem::exists(platform::InstanceLock::PathFor(options_.instanceName)))
        << "the ended program removed its instance lock";
    // The fixture's machine is fast with a wide screen: the recommended choice, and what it set.
    const auto messages = test::RecordedMessages().Take();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().caption, platform::Cp932ToUtf8(kAppTitle));
    EXPECT_EQ(messages.front().text, platform::Cp932ToUtf8("推奨設定で起動します。\n設定の変更は、タイトル画面から変更できます。") +
                                         "\nconfig.ini: FrameSkip=0, FontTexType=1, ActorTexType=1, MovieQuality=1");
}

TEST_F(HeadlessRun, ScriptedKeysReachTheVirtualKeys)
{
    constexpr int kUpArrow = 120; // bound to game key 0 by default
    std::vector<std::vector<int>> keys(12);
    for (int frame = 4; frame < 8; ++frame)
        keys[static_cast<std::size_t>(frame)] = {kUpArrow};
    std::vector<std::uint64_t> framesWithKeyDown;

    HeadlessRunRequest request;
    request.options = options_;
    request.frames = 12;
    request.keys = keys;
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        if (game.GetVirtualKey()->IsDown(0))
            framesWithKeyDown.push_back(frame);
    };
    RunHeadless(request);
    EXPECT_EQ(framesWithKeyDown, (std::vector<std::uint64_t>{4, 5, 6, 7}));
}

// A square placed by the game's generator that jumps by a drawn step at each press of game
// button 0: the picture depends on the seed and the keys, never on the frame timing.
class RandomWalkScene : public Kavra::SceneController::KaSceneBase {
public:
    explicit RandomWalkScene(IGameServices& game) : game_(game) {}
    bool Init() override
    {
        x_ = static_cast<float>(game_.GetRandom().NextIntRange(0, 1200));
        return true;
    }
    bool Update(float) override
    {
        if (game_.GetVirtualKey()->IsPressed(0))
            y_ += static_cast<float>(game_.GetRandom().NextIntRange(10, 100));
        return true;
    }
    bool Draw() override
    {
        game_.GetRenderQueue()->Add(
            [this] {
                const float green[4] = {0, 1, 0, 1};
                const gfx::KaRectF square{x_, y_, x_ + 64, y_ + 64};
                game_.GetSpriteDraw()->FillRect(green, &square);
            },
            0);
        return true;
    }

private:
    IGameServices& game_;
    float x_ = 0, y_ = 0;
};

TEST_F(HeadlessRun, TwoRunsInOneProcessWithTheSameSeedAndKeysWriteTheSamePicture)
{
    // The second run also shows that the first run's closing messages do not end it early.
    constexpr int kUpArrow = 120; // game button 0
    std::vector<std::vector<int>> keys(16);
    for (int frame : {3, 7, 11})
        keys[static_cast<std::size_t>(frame)] = {kUpArrow};
    std::vector<std::uint8_t> pictures[2];
    for (int run = 0; run < 2; ++run) {
        HeadlessRunRequest request;
        request.options = options_;
        request.options.seed = 77;
        request.options.sceneKinds = [](CSceneFactory& factory) {
            factory.Register(CSceneFactory::kTitle,
                             [](IGameServices& game) { return std::make_shared<RandomWalkScene>(game); });
        };
        request.frames = 20;
        request.keys = keys;
        request.pngPath = dir_.File("run" + std::to_string(run) + ".png");
        const auto result = RunHeadless(request);
        EXPECT_EQ(result.exitCode, 0) << "run " << run;
        EXPECT_GE(result.framesRun, request.frames) << "run " << run;
        ASSERT_TRUE(result.pictureWritten) << "run " << run;
        std::ifstream file(request.pngPath, std::ios::binary);
        pictures[run].assign(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the two runs drew different pictures";
}

namespace {

// A worker job that takes a while and then says it has ended.
struct SlowJob : Delegator {
    explicit SlowJob(std::atomic<bool>& done) : done(done) {}
    void Run() override
    {
        ::usleep(40000);
        done = true;
    }
    std::atomic<bool>& done;
};

// Posts a slow job from its update on the third frame, as a scene starting a load does.
class PostingScene : public Kavra::SceneController::KaSceneBase {
public:
    PostingScene(bool& posted, std::atomic<bool>& done) : posted_(posted), done_(done) {}
    bool Update(float) override
    {
        if (++updates_ == 3) {
            WorkerThreadPool::Post(new SlowJob(done_));
            posted_ = true;
        }
        return true;
    }

private:
    bool& posted_;
    std::atomic<bool>& done_;
    int updates_ = 0;
};

} // namespace

TEST_F(HeadlessRun, InLockStepTheWorkersJobsEndWithinTheFrameThatPostsThem)
{
    // Otherwise a lock-step run spins unpaced frames while the workers load, and how many
    // depends on the machine's speed.
    WorkerThreadPool::Create();
    bool posted = false;
    std::optional<bool> doneInPostingFrame;
    std::atomic<bool> fromUpdate{false};
    std::atomic<bool> fromHook{false};
    std::optional<bool> hookJobDoneAtNextFrame;

    HeadlessRunRequest request;
    request.options = options_;
    request.options.fixedFrameSeconds = 1.0f / 60;
    request.options.sceneKinds = [&](CSceneFactory& factory) {
        factory.Register(CSceneFactory::kTitle,
                         [&](IGameServices&) { return std::make_shared<PostingScene>(posted, fromUpdate); });
    };
    request.frames = 12;
    std::uint64_t hookPostFrame = 0;
    request.frameHook = [&](CGameManager&, std::uint64_t frame, bool) {
        if (posted && !doneInPostingFrame) {
            doneInPostingFrame = fromUpdate.load();
            WorkerThreadPool::Post(new SlowJob(fromHook));
            hookPostFrame = frame;
        } else if (hookPostFrame && frame == hookPostFrame + 1) {
            hookJobDoneAtNextFrame = fromHook.load();
        }
    };
    const auto result = RunHeadless(request);
    WorkerThreadPool::Destroy();

    EXPECT_EQ(result.exitCode, 0);
    ASSERT_TRUE(doneInPostingFrame.has_value()) << "the scene never posted its job";
    EXPECT_TRUE(*doneInPostingFrame) << "the job posted by the update is done when the frame ends";
    ASSERT_TRUE(hookJobDoneAtNextFrame.has_value());
    EXPECT_TRUE(*hookJobDoneAtNextFrame) << "a job posted after the update is done before the next frame";
}

namespace {

// Starts a tenth of a second of silence on the game's mixer on its second update and notes
// the update during which the sound ended; the voice goes when the scene does.
class ShortSoundScene : public Kavra::SceneController::KaSceneBase, private platform::AudioVoiceCallback {
public:
    ShortSoundScene(IGameServices& game, int& endedAtUpdate) : game_(game), endedAtUpdate_(endedAtUpdate) {}
    bool Update(float) override
    {
        ++updates_;
        platform::AudioMixer* mixer = game_.GetAudioMixer();
        if (updates_ == 2 && mixer) {
            voice_ = mixer->CreateVoice({1, 48000, 16}, this);
            platform::AudioBuffer buffer;
            buffer.data = reinterpret_cast<const std::uint8_t*>(samples_.data());
            buffer.bytes = static_cast<std::uint32_t>(samples_.size() * sizeof(std::int16_t));
            voice_->Submit(buffer);
            voice_->Start();
        }
        if (endedAtUpdate_ > 0 && voice_ && mixer) {
            mixer->DestroyVoice(voice_);
            voice_ = nullptr;
        }
        return true;
    }

private:
    // Delivered by the mix at the start of a frame, before that frame's update.
    void OnBufferEnd(void*) override { endedAtUpdate_ = updates_ + 1; }

    IGameServices& game_;
    int& endedAtUpdate_;
    int updates_ = 0;
    platform::AudioVoice* voice_ = nullptr;
    std::vector<std::int16_t> samples_ = std::vector<std::int16_t>(4800);
};

} // namespace

TEST_F(HeadlessRun, InLockStepSoundsPlayByTheFramesNotByTheClock)
{
    // A wait for a voice's end then lasts the same number of frames on every machine.
    int endedAtUpdate = 0;
    HeadlessRunRequest request;
    request.options = options_;
    request.options.fixedFrameSeconds = 1.0f / 60;
    request.options.sceneKinds = [&](CSceneFactory& factory) {
        factory.Register(CSceneFactory::kTitle,
                         [&](IGameServices& game) { return std::make_shared<ShortSoundScene>(game, endedAtUpdate); });
    };
    request.frames = 16;
    const auto result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    // Started in update 2, six frames of 1/60 s play it out: it ends as update 8 begins.
    EXPECT_EQ(endedAtUpdate, 8);
}

namespace {

// Counts its updates; asks the program to close on the fifth when told to, as the title's
// quit does.
class ClosingScene : public Kavra::SceneController::KaSceneBase {
public:
    ClosingScene(IGameServices& game, bool closes, int& updates) : game_(game), closes_(closes), updates_(updates) {}
    bool Update(float) override
    {
        if (++updates_ == 5 && closes_)
            game_.RequestClose();
        return true;
    }

private:
    IGameServices& game_;
    bool closes_;
    int& updates_;
};

} // namespace

TEST_F(HeadlessRun, NoFrameRunsAfterTheOneThatAsksToClose)
{
    // How soon the window's thread takes the close message is the clock's to say: frames run
    // on until then would make two runs of one script end on different frames. Asked from a
    // scene's update and from the frame hook, as the whole-program tests end their runs.
    for (const bool fromScene : {true, false}) {
        int updates = 0;
        std::uint64_t lastHookedFrame = 0;
        HeadlessRunRequest request;
        request.options = options_;
        request.options.fixedFrameSeconds = 1.0f / 60;
        request.options.drawEvery = 1000; // undrawn frames follow one another at once
        request.options.sceneKinds = [&](CSceneFactory& factory) {
            factory.Register(CSceneFactory::kTitle, [&](IGameServices& game) {
                return std::make_shared<ClosingScene>(game, fromScene, updates);
            });
        };
        request.frames = 100000;
        request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
            lastHookedFrame = frame;
            if (!fromScene && frame == 4)
                game.RequestClose();
        };
        const auto result = RunHeadless(request);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(updates, 5) << (fromScene ? "asked by the scene" : "asked by the hook");
        EXPECT_EQ(lastHookedFrame, 4u) << "the asking frame ends (its hook runs), and none runs after it";
    }
}
