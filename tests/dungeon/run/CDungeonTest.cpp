// The dungeon run over a test data file: set-up and release, the floor start of a generated
// floor, a broken floor chunk, the turn-limit cautions and the leave settlement.

#include "dungeon/run/CDungeon.h"

#include "app/CSceneFactory.h"
#include "app/GameProgressData.h"
#include "app/KaSceneBase.h"
#include "app/KaSceneController.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeonCamera.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "support/FramePump.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kDungeonChunk = "DungeonDesc = { floor_count = 2 }";
std::string FloorChunk(int floorType)
{
    return "FloorDesc = { map_size = {48, 36}, player_point = {-1, -1}, wall_type = eCellType.Wall, floor_type = " +
           std::to_string(floorType) +
           ", generator = { {eGenerateType.Standard, 1} }, layers = { {priority = 12, visibility = true} } }\n"
           "function init() end\nprologue = nil\nepilogue = nil\nisAchievedGoal = nil\n";
}

class CDungeonRun : public testing::Test {
protected:
    explicit CDungeonRun(std::vector<std::string> chunks = {kDungeonChunk, FloorChunk(0), FloorChunk(1)})
        : archive_({{"dungeon00.spk", TestDataArchive::ScriptPack(chunks)},
                    {"adv_common.spk", TestDataArchive::ScriptPack({})},
                    {"actor.spk", TestDataArchive::ScriptPack({"Status = { player = { \"Hero\", 7, 1.0 } }"})}})
    {
        game_.Factory().Register(CSceneFactory::kTitle, [this](IGameServices&) {
            ++titleScenes_;
            return std::make_shared<Kavra::SceneController::KaSceneBase>();
        });
        game_.Frame().AddPart("run", [this](float dt) {
            if (running_)
                run_.Update(dt);
        });
    }
    ~CDungeonRun() override { run_.Release(); }

    /// Initialises the run and plays frames until the floor is in play (or the watchdog).
    bool StartFloor()
    {
        if (!run_.Initialize(&game_))
            return false;
        running_ = true;
        return game_.RunUntil([this] { return run_.GetState() == CDungeon::kFloorPlay || titleScenes_ > 0; });
    }
    bool Said(const std::string& part) const
    {
        return std::any_of(game_.messages.begin(), game_.messages.end(),
                           [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }

    TestDataArchive archive_;
    Kavra::Testing::FramePump game_;
    CDungeon run_;
    bool running_ = false;
    int titleScenes_ = 0;
};

TEST(CDungeonSetUp, OnlyAMissingPackFailsTheSetUpAndANeverBuiltRunReleasesQuietly)
{
    Kavra::Testing::FramePump game;
    {
        CDungeon never;
        never.Release();
        never.Release();
    }
    const TestDataArchive noDungeon({{"adv_common.spk", TestDataArchive::ScriptPack({})},
                                     {"actor.spk", TestDataArchive::ScriptPack({"Status = {}"})}});
    CDungeon missing;
    EXPECT_FALSE(missing.Initialize(&game));
    EXPECT_TRUE(std::any_of(game.messages.begin(), game.messages.end(),
                            [](const std::string& text) { return text.find("dungeon00.spk") != std::string::npos; }));
    missing.Release();
}

TEST_F(CDungeonRun, ANewFloorIsGeneratedAutosavedAndPlayedWithItsCautionsQueued)
{
    // The leader is the run's first object; the population places it on later floors.
    ASSERT_TRUE(run_.Initialize(&game_)) << "no sprite bank is in the data file, and none is needed";
    CActor* leader = run_.GetObjects()->CreateActor(1, 0, 0, 0, 0, false);
    ASSERT_NE(leader, nullptr);
    run_.GetMap()->Leader = leader;
    running_ = true;
    ASSERT_TRUE(game_.RunUntil([this] { return run_.GetState() == CDungeon::kFloorPlay; }));
    EXPECT_EQ(run_.GetMap()->GetWidth(), 48);
    EXPECT_TRUE(WorkerThreadPool::IsIdle());
    EXPECT_TRUE(Said("セーブに失敗しました。")) << "the autosave ran (no save slot in a test)";
    ASSERT_TRUE(game_.Run(2));
    EXPECT_EQ(run_.GetObjects()->QueuedMessageCount(), 2u) << "the cautions due at turns 800 and 1000";
    EXPECT_EQ(run_.GetCamera()->GetTarget(), leader) << "the camera follows object 0";
}

class CDungeonBossRun : public CDungeonRun {
protected:
    CDungeonBossRun() : CDungeonRun({kDungeonChunk, FloorChunk(1)}) {}
};

TEST_F(CDungeonBossRun, ABossFloorQueuesNoCautions)
{
    ASSERT_TRUE(run_.Initialize(&game_));
    CActor* leader = run_.GetObjects()->CreateActor(1, 0, 0, 0, 0, false);
    run_.GetMap()->Leader = leader;
    running_ = true;
    ASSERT_TRUE(game_.RunUntil([this] { return run_.GetState() == CDungeon::kFloorPlay; }));
    ASSERT_TRUE(game_.Run(2));
    EXPECT_TRUE(run_.IsBossFloor());
    EXPECT_EQ(run_.GetObjects()->QueuedMessageCount(), 0u);
}

class CDungeonBrokenFloor : public CDungeonRun {
protected:
    CDungeonBrokenFloor() : CDungeonRun({kDungeonChunk, "FloorDesc = { map_size = "}) {}
};

TEST_F(CDungeonBrokenFloor, ABrokenFloorChunkEndsTheFloorStartWithItsMessageAndNoSave)
{
    ASSERT_TRUE(run_.Initialize(&game_));
    running_ = true;
    ASSERT_TRUE(game_.RunUntil([this] { return titleScenes_ > 0; }));
    EXPECT_TRUE(Said("dungeon00.spk")) << "the message names the pack";
    EXPECT_TRUE(Said("1")) << "and the chunk";
    EXPECT_FALSE(Said("セーブに失敗しました。")) << "no autosave was tried";
    EXPECT_FALSE(run_.IsReady());
}

} // namespace
