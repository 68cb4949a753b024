// The real program, headless in lock step, started straight on the sample dungeon's first
// floor: the time a played floor adds to the game's play time and to the run's own time, and
// a floor played with the actors' sprites of the second texture setting.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemLibrary.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

namespace {

constexpr std::int32_t kPlayedFloorDungeon = 0;
constexpr std::uint64_t kPlayedFloorFrameLimit = 3000;
constexpr int kPlayedFloorConfirmKey = 43;

/// The keys of the next frame: the floor's prologue is confirmed line by line until the floor
/// is in play, then nothing is pressed.
std::vector<int> ConfirmUntilPlayed(CGameManager& game, std::uint64_t frame)
{
    CDungeon* run = test::RunOf(game);
    if (run && !test::FloorInPlay(*run) && frame % 24 < 2)
        return {kPlayedFloorConfirmKey};
    return {};
}

using PlayedFloorProgram = AppProgramFixture;

TEST_F(PlayedFloorProgram, EachFramePlayedOnAFloorAddsItsTimeOnceToThePlayTimeAndToTheRunsTime)
{
    InstallItemLibrary(); // as the program's main does
    constexpr std::uint64_t kPlayed = 240;
    std::optional<std::uint64_t> firstPlayed;
    double playTimeBefore = 0, runTimeBefore = 0, playTimeAfter = 0, runTimeAfter = 0;
    bool measured = false;
    HeadlessRunRequest request = test::LockStepRunFrom(options_, {kPlayedFloorDungeon, 0}, 600, kPlayedFloorFrameLimit);
    std::vector<int> keys;
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        keys = ConfirmUntilPlayed(game, frame);
        CDungeon* run = test::RunOf(game);
        if (!run || measured)
            return;
        const GameProgressData& progress = *game.GetProgressData();
        if (!firstPlayed && test::FloorInPlay(*run)) {
            firstPlayed = frame;
            playTimeBefore = progress.PlayTime;
            runTimeBefore = progress.RunState.Time;
        } else if (firstPlayed && frame == *firstPlayed + kPlayed) {
            measured = test::FloorInPlay(*run);
            playTimeAfter = progress.PlayTime;
            runTimeAfter = progress.RunState.Time;
            game.RequestClose();
        }
    };
    EXPECT_EQ(RunHeadless(request).exitCode, 0);
    ASSERT_TRUE(measured) << "the floor was not in play for " << kPlayed << " frames";
    const double played = static_cast<double>(kPlayed) * request.options.fixedFrameSeconds;
    EXPECT_NEAR(playTimeAfter - playTimeBefore, played, 1e-6) << "seconds of play time for " << played << " s played";
    EXPECT_NEAR(runTimeAfter - runTimeBefore, played, 1e-6) << "seconds of the run's time for " << played << " s played";
}

// The second texture setting ("きれい") draws the actors from the TGA bank the content build
// makes beside the DDS one: the floor plays, and the leader's sheet has its pictures.
TEST_F(PlayedFloorProgram, AFloorPlaysWithTheActorSpritesOfTheSecondTextureSetting)
{
    InstallItemLibrary();
    std::ofstream(options_.settingsPath) << "[Graphics]\nActorTexType=1\n";
    bool played = false, bankOpen = false, sheetDrawn = false;
    HeadlessRunRequest request = test::LockStepRunFrom(options_, {kPlayedFloorDungeon, 0}, 600, kPlayedFloorFrameLimit);
    std::vector<int> keys;
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        keys = ConfirmUntilPlayed(game, frame);
        CDungeon* run = test::RunOf(game);
        CActor* leader = run && test::FloorInPlay(*run) ? run->GetLeader() : nullptr;
        if (!leader || played)
            return;
        played = true;
        Kavra::CTexCacheContainer* actors = run->GetObjects()->GetBank(CGameObjManager::kActorBank);
        bankOpen = actors && actors->IsOpen();
        if (bankOpen) {
            const std::int32_t sheet = leader->status.texType;
            Kavra::CTexCache* entry = actors->Acquire(sheet, false);
            sheetDrawn = entry && entry->TryGetTexture(0) != nullptr;
            actors->Release(sheet);
        }
        game.RequestClose();
    };
    EXPECT_EQ(RunHeadless(request).exitCode, 0);
    ASSERT_TRUE(played) << "the floor never came into play";
    EXPECT_TRUE(bankOpen) << "actor_tga.cat is not in the data file";
    EXPECT_TRUE(sheetDrawn) << "the leader's sheet has no picture";
}

} // namespace
