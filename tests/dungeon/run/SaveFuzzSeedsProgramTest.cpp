// The save-load fuzz target's seeds of the bosses and the traps, from the real program headless
// in lock step from fixed seeds (the same build writes the same bytes): each boss floor of the
// boss halls played by the scripted player until the fight is on, and the sample dungeon's
// first floor with a trap of every kind lying on it, half of them found. The game record is
// taken as the suspend save takes it; it must load back as a save. Written only when
// KAVRA_SAVE_FUZZ_SEEDS names the seeds' folder (fuzz/seeds/save_load_fuzz):
//   KAVRA_SAVE_FUZZ_SEEDS=$PWD/fuzz/seeds/save_load_fuzz build/bin/tests_dungeon_run --gtest_filter='*SaveFuzzSeeds*'
// The committed seeds are then read as the fuzz target reads them, floor and all: each must
// reach the records of the kinds it was taken for.

#include "app/AppProgramFixture.h"
#include "app/CItemManager.h"
#include "app/GameProgressData.h"
#include "app/ItemStorageBase.h"
#include "app/SaveGame.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "support/BossDungeonFloors.h"
#include "support/FixtureFiles.h"
#include "support/ProgramRun.h"
#include "support/SaveFuzzSeeds.h"
#include "support/SavedFloorLoad.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kSeedSampleDungeon = 0, kSeedBossHalls = test::boss_dungeon::kDungeon;
namespace bd = test::boss_dungeon;
constexpr std::uint64_t kSeedFrameLimit = 20000;
// How long the scripted player fights before the record is taken: a few turns of the fight.
constexpr std::uint64_t kFightFrames = 600;
constexpr std::int32_t kEnemyCategory = 3, kSummonRank = 6;

// One seed: its name, the floor it is taken on, the run's seed, the kinds whose records it must
// hold, the kinds called onto the floor as it starts (those the boss calls only some turns
// into the fight), and whether a trap of every kind is laid first.
struct SeedFloor {
    const char* name;
    std::int32_t dungeon, floor;
    std::uint32_t seed;
    std::vector<eActorType> kinds;
    std::vector<eActorType> called = {};
    bool traps = false;
};

const SeedFloor kSeedFloors[] = {
    {"boss-tenshi", kSeedBossHalls, bd::kTenshi, 7, {eActorType::BossTenshi, eActorType::Lightstone}},
    {"boss-yamame", kSeedBossHalls, bd::kYamame, 7, {eActorType::BossYamame}},
    {"boss-guard", kSeedBossHalls, bd::kGuard, 7, {eActorType::BossGuard, eActorType::BossGuardPM}, {eActorType::BossGuardPM}},
    {"boss-kanako", kSeedBossHalls, bd::kKanako, 7, {eActorType::BossKanako}},
    {"boss-cirno", kSeedBossHalls, bd::kCirno, 7, {eActorType::BossCirno}},
    {"boss-suwako", kSeedBossHalls, bd::kSuwako, 7, {eActorType::BossSuwako}},
    {"traps", kSeedSampleDungeon, 0, 7, {}, {}, true},
};

void PrintTo(const SeedFloor& seed, std::ostream* out) { *out << seed.name; }

// Lays one trap of every kind on random cells of the floor, every other one found.
bool LayEveryTrap(CDungeonMap& map)
{
    CDungeonItemManager* registry = ItemRegistry();
    for (std::int32_t kind = 0; registry && kind < kTrapKinds; ++kind) {
        auto* trap = dynamic_cast<CTrapImpl*>(registry->CreateItem(Trap, kind));
        if (!trap)
            return false;
        trap->SetRevealed(kind % 2 == 1);
        if (!map.PlaceItem(trap, {-1, -1}, 0))
            return false;
    }
    return registry != nullptr;
}

std::set<std::int32_t> KindsOn(CDungeon& run)
{
    std::set<std::int32_t> kinds;
    for (IGameObj* object = run.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
        kinds.insert(static_cast<CActor*>(object)->status.type);
    return kinds;
}

class SaveFuzzSeeds : public AppProgramFixture, public ::testing::WithParamInterface<SeedFloor> {};

TEST_P(SaveFuzzSeeds, TheFloorsRecordLoadsBackAsASave)
{
    const auto folder = test::SaveFuzzSeedFolder();
    if (folder.empty())
        GTEST_SKIP() << "KAVRA_SAVE_FUZZ_SEEDS names no folder";
    const SeedFloor& seed = GetParam();
    InstallItemLibrary(); // as the program's main does
    ScriptedPlayer player;
    std::vector<int> next;
    std::uint64_t playFrame = 0;
    std::int32_t recordTurn = -1;
    std::vector<std::uint8_t> record;
    std::set<std::int32_t> kindsSeen;
    GameRunOptions options = options_;
    options.startFloor = GameRunOptions::StartFloor{seed.dungeon, seed.floor};
    options.seed = seed.seed;
    HeadlessRunRequest request = test::LockStepRun(options, 600, kSeedFrameLimit);
    request.keysOfFrame = [&](std::uint64_t) { return next; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        CDungeon* run = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns() && game.GetProgressData()->RunState.DungeonId == seed.dungeon)
            view.emplace(*run);
        next = player.NextKeys(view ? &*view : nullptr);
        if (!view || !view->InPlay())
            return;
        // The leader stays whole: the fight goes on, with no defeat of hers to end it.
        CActor& leader = *run->GetLeader();
        leader.status.SetHp(leader.status.GetMaxHp());
        CDungeonMap& map = *run->GetMap();
        if (playFrame == 0) {
            playFrame = frame;
            ASSERT_TRUE(!seed.traps || LayEveryTrap(map));
            for (const eActorType kind : seed.called)
                ASSERT_NE(map.SpawnActor(static_cast<std::int32_t>(kind), kEnemyCategory, kSummonRank, 1, {-1, -1}, 0), nullptr);
        }
        // The record as a suspend between two turns would take it, each turn anew while every
        // kind is on the floor; the last one is kept.
        kindsSeen = KindsOn(*run);
        const bool everyKind = std::ranges::all_of(
            seed.kinds, [&](eActorType kind) { return kindsSeen.contains(static_cast<std::int32_t>(kind)); });
        if (everyKind && view->AwaitsCommand() && view->TurnNumber() != recordTurn) {
            recordTurn = view->TurnNumber();
            Serializer out;
            WriteGameRecord(*game.GetProgressData(), map, out);
            record = out.Bytes;
        }
        if (frame - playFrame >= (seed.traps ? 1 : kFightFrames) && !record.empty())
            game.RequestClose();
    };
    EXPECT_EQ(RunHeadless(request).exitCode, 0);
    ASSERT_FALSE(record.empty()) << "no turn of the floor held every kind; the kinds there last:"
                                 << ::testing::PrintToString(kindsSeen);
    const std::vector<std::uint8_t> file = test::SaveFileAround(record);
    CreateStorageItemManager();
    CreateDungeonItemManager();
    GameProgressData loaded;
    EXPECT_TRUE(LoadGameFromBytes(loaded, file)) << "the record does not load as a save";
    test::WriteSaveFuzzSeeds(folder, seed.name, file, SaveFileCodec::kCurrentVersion, record,
                             seed.dungeon == kSeedBossHalls);
}

class SaveFuzzSeedFloor : public ::testing::TestWithParam<SeedFloor> {};

TEST_P(SaveFuzzSeedFloor, TheCommittedSeedsFloorHoldsItsKindsRecords)
{
    const SeedFloor& seed = GetParam();
    // The fuzz target's seeds lie beside the test fixtures, in fuzz/seeds/.
    const std::vector<std::uint8_t> input =
        test::ReadFixture("../../fuzz/seeds/save_load_fuzz/" + std::string(seed.name) + "-file");
    ASSERT_GT(input.size(), 1u) << seed.name << " is not committed";
    const bool bossFloor = seed.dungeon == kSeedBossHalls;
    ASSERT_EQ(input[0], bossFloor ? test::kSaveFuzzBossFloorBit : 0) << "the seed reads its floor as another type";
    InstallItemLibrary();
    CreateStorageItemManager();
    CreateDungeonItemManager();
    SavedFloorLoad floor; // a new progress record empties the item registry: made before the load
    GameProgressData progress;
    ASSERT_TRUE(LoadGameFromBytes(progress, std::span<const std::uint8_t>(input).subspan(1)));
    ASSERT_TRUE(floor.Read(progress, bossFloor));
    std::set<std::int32_t> kinds;
    for (IGameObj* object = floor.rig.objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        kinds.insert(static_cast<CActor*>(object)->status.type);
    for (const eActorType kind : seed.kinds)
        EXPECT_TRUE(kinds.contains(static_cast<std::int32_t>(kind))) << static_cast<std::int32_t>(kind);
    std::set<std::int32_t> traps;
    for (IGameObj* object = floor.rig.objects.First(kGameObjItem); object; object = CGameObjManager::Next(object))
        if (const auto* trap = dynamic_cast<const CTrapImpl*>(static_cast<CItem*>(object)->GetItem()))
            traps.insert(trap->GetKind());
    if (seed.traps) {
        EXPECT_EQ(traps.size(), static_cast<std::size_t>(kTrapKinds)) << "trap kinds read back";
    }
    EXPECT_NE(floor.rig.map.Leader, nullptr);
    floor.Clear();
}

INSTANTIATE_TEST_SUITE_P(Floors, SaveFuzzSeedFloor, ::testing::ValuesIn(kSeedFloors),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Floors, SaveFuzzSeeds, ::testing::ValuesIn(kSeedFloors),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
