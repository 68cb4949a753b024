// The real program, headless, played by the scripted player from the title into the sample
// dungeon, whose first floor is here a fixed hall, read back from its frames: what actions
// draw shows in the frame, and each check looks where nothing but the action's drawing
// changes. A power item lies next to the leader's first cell: the leader passes its first turn
// in place, at the next turn's start it collects the item without an action, and it flies to the leader over the floor before its
// amount pops up ("power-flight.png" beside the test); a thief's judgement sweeps its two
// pictures over the screen ("judgement.png").

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/HeadlessRun.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonCamera.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actions/CActionManager.h"
#include "game/turnactions/CJudgementAction.h"
#include "items/ItemLibrary.h"
#include "platform/picture/PictureCodec.h"
#include "support/DataFileEntries.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"
#include "support/TestOutputs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kActionPicturesProgramSampleDungeon = 0;

// The leader starts at (3, 3); the power item lies diagonally next to it.
constexpr std::int32_t kPowerCellX = 4, kPowerCellY = 4;
constexpr int kAttackKey = GameSetting::kDefaultKeyboardKeys[5], kDashKey = GameSetting::kDefaultKeyboardKeys[6];
const std::string kPowerHall = test::StairsHall("  Dungeon.create_item(eItemCategory.Power, 0, 0, 4, 4)\n");

/// Whether the two pictures differ anywhere in the rectangle.
bool Differ(const platform::picture::Picture& a, const platform::picture::Picture& b, int left, int top, int right,
            int bottom)
{
    if (a.width != b.width || a.height != b.height)
        return true;
    for (int y = top; y < bottom && y < static_cast<int>(a.height); ++y)
        for (int x = left; x < right && x < static_cast<int>(a.width); ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + static_cast<std::size_t>(x)) * 4;
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(a.rgba[at + c] - b.rgba[at + c]) > 8)
                    return true;
        }
    return false;
}

class ActionPicturesProgram : public AppProgramFixture {
protected:
    void UseHall(const std::string& hall)
    {
        const std::string copy = dir_.File("morvandel4.dat");
        ASSERT_TRUE(test::WriteSampleWithHalls(options_.dataFile, {hall}, copy));
        options_.dataFile = copy;
    }
};

TEST_F(ActionPicturesProgram, ACollectedPowerItemIsDrawnOnItsWayToTheLeader)
{
    UseHall(kPowerHall);
    InstallItemLibrary(); // as the program's entry does
    ScriptedPlayer player;
    std::vector<int> keys;
    std::optional<platform::picture::Picture> flying, landed;
    FloatPoint cameraFlying{}, cameraLanded{};
    bool collecting = false;
    // Every other frame drawn: the flight lasts a handful of frames. The run starts on the
    // hall (the title and the way there would be drawn as densely).
    HeadlessRunRequest request = test::LockStepRunFrom(options_, {kActionPicturesProgramSampleDungeon, 0}, 2, 20000);
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t, bool drawn) {
        CDungeon* run = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns())
            view.emplace(*run);
        const bool inHall = view && game.GetProgressData()->RunState.DungeonId == kActionPicturesProgramSampleDungeon;
        // In the hall the leader passes its turn in place (attack with dash held) until the
        // next turn's start collects the item: nothing but the flight moves.
        if (!inHall || !view->InPlay())
            keys = player.NextKeys(view ? &*view : nullptr);
        else
            keys = collecting ? std::vector<int>{} : std::vector<int>{kAttackKey, kDashKey};
        if (!inHall)
            return;
        // The hall has nothing else running beside the queue.
        collecting = collecting || run->GetActions()->ConcurrentCount() > 0;
        if (!drawn)
            return;
        platform::picture::Picture picture;
        if (collecting && !flying && run->GetActions()->ConcurrentCount() > 0 && test::ReadProgramFrame(game, picture)) {
            flying = picture;
            cameraFlying = run->GetCamera()->GetOrigin();
        } else if (flying && run->GetActions()->ConcurrentCount() == 0 && test::ReadProgramFrame(game, picture)) {
            landed = picture;
            cameraLanded = run->GetCamera()->GetOrigin();
            game.RequestClose();
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_TRUE(flying) << "no frame was drawn while the power item was collected";
    ASSERT_TRUE(landed);
    EXPECT_TRUE(platform::picture::SavePictureFile(*flying, test::TestOutputPath("power-flight.png"),
                                                   platform::picture::ImageFileFormat::Png));
    // The floor item is gone once the collection starts and its points pop up over the leader:
    // the power's own cell, with the camera at rest, shows the item only while the collection
    // draws it there on its way.
    ASSERT_EQ(cameraFlying.x, cameraLanded.x);
    ASSERT_EQ(cameraFlying.y, cameraLanded.y);
    const int left = kPowerCellX * 100 - static_cast<int>(cameraFlying.x);
    const int top = kPowerCellY * 100 - static_cast<int>(cameraFlying.y);
    EXPECT_TRUE(Differ(*flying, *landed, left, top, left + 100, top + 100)) << "nothing flew over the floor";
}

TEST_F(ActionPicturesProgram, AThiefsJudgementSweepsItsPicturesOverTheScreen)
{
    // Frames after the leader first awaits a command before the floor counts as at rest (its
    // fade and announcement over), and between the frames compared.
    constexpr std::uint64_t kSettleFrames = 300, kApart = 80;
    UseHall(test::StairsHall());
    InstallItemLibrary(); // as the program's entry does
    std::optional<platform::picture::Picture> settled, before, judged;
    std::optional<FloatPoint> settledCamera, beforeCamera, judgedCamera;
    std::optional<std::uint64_t> idleFrom, settledAt, judgedFrom;
    std::uint64_t passUntil = 0;
    // Started on the hall: frames past the floor's prologue, as the other headless runs page them.
    HeadlessRunRequest request = test::LockStepRunFrom(options_, {kActionPicturesProgramSampleDungeon, 0}, 10, 12000);
    ScriptedPlayer player;
    std::vector<int> keys;
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        CDungeon* run = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns())
            view.emplace(*run);
        const bool inHall = view && game.GetProgressData()->RunState.DungeonId == kActionPicturesProgramSampleDungeon;
        if (!idleFrom && inHall && view->InPlay() && view->AwaitsCommand() && run->GetLeader())
            idleFrom = frame;
        // Once the leader awaits its first command it only ever passes a turn in place (attack
        // with dash held), once before each compared frame: nothing else acts on the floor.
        if (!idleFrom)
            keys = player.NextKeys(view ? &*view : nullptr);
        else
            keys = frame < passUntil ? std::vector<int>{kAttackKey, kDashKey} : std::vector<int>{};
        if (!idleFrom || !inHall || !drawn)
            return;
        platform::picture::Picture picture;
        if (!settled && frame >= *idleFrom + kSettleFrames && test::ReadProgramFrame(game, picture)) {
            settled = picture;
            settledCamera = run->GetCamera()->GetOrigin();
            settledAt = frame;
            passUntil = frame + 2;
        } else if (settled && !before && frame >= *settledAt + kApart && view->AwaitsCommand() &&
                   test::ReadProgramFrame(game, picture)) {
            // The alarm's punishment, as the shop's theft check queues it for the leader within
            // its turn: the queue plays it once the turn goes on.
            before = picture;
            beforeCamera = run->GetCamera()->GetOrigin();
            run->GetActions()->PushAction(new CJudgementAction(run->GetLeader(), nullptr));
            judgedFrom = frame;
            passUntil = frame + 2;
        } else if (judgedFrom && !judged && frame >= *judgedFrom + kApart && test::ReadProgramFrame(game, picture)) {
            judged = picture;
            judgedCamera = run->GetCamera()->GetOrigin();
            game.RequestClose();
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_TRUE(settled && before && judged) << "the judgement was never drawn 1.3 s in";
    EXPECT_TRUE(platform::picture::SavePictureFile(*judged, test::TestOutputPath("judgement.png"),
                                                   platform::picture::ImageFileFormat::Png));
    // 1.3 s in, the second picture rests over the right of the screen (slid in from the edge
    // by 1.07 s) and the first has not dropped in yet; the leader, struck only at 1.8 s, stands
    // as it stood. The rectangle lies inside the resting picture, clear of the head-up display,
    // the minimap and the leader; with the camera held still, a turn passed without the
    // judgement leaves it as it was: only the judgement's drawing changes it.
    ASSERT_EQ(settledCamera->x, beforeCamera->x);
    ASSERT_EQ(settledCamera->y, beforeCamera->y);
    ASSERT_EQ(beforeCamera->x, judgedCamera->x);
    ASSERT_EQ(beforeCamera->y, judgedCamera->y);
    constexpr int kLeft = 1040, kTop = 130, kRight = 1270, kBottom = 330;
    ASSERT_FALSE(Differ(*settled, *before, kLeft, kTop, kRight, kBottom)) << "a turn passed changed the rectangle";
    EXPECT_TRUE(Differ(*before, *judged, kLeft, kTop, kRight, kBottom)) << "the judgement's pictures never showed";
}

} // namespace
