// The real program, headless from a few seeds, started straight on each road of the boss
// dungeon by the run options' start floor, looked at as the floor is built, before anyone has
// moved: what a road stands for sure from its start, beside the kinds its own table draws,
// stands clear of where the party comes down (more than two steps from the leader, beyond the
// partners), so that the player acts before any of it can strike.

#include "app/AppProgramFixture.h"
#include "app/GameRunOptions.h"
#include "app/HeadlessRun.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/run/CDungeon.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemLibrary.h"
#include "support/BossDungeonFloors.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace bd = test::boss_dungeon;
constexpr std::uint32_t kRoadSeeds[] = {1, 2, 3};
constexpr std::uint8_t kRoadEnemyCategory = 3;
constexpr int kRoadClearSteps = 2;
constexpr std::uint64_t kRoadFrames = 3000;

// An enemy standing on the floor as it was built.
struct RoadStanding {
    int type, rank, level;
    int steps; // from the leader, a diagonal step counted as one
};

// Whether the road's own table draws this kind at this rank and level.
bool DrawnByTheRoadsTable(const FloorDesc& floor, const CActor& enemy)
{
    return std::any_of(floor.Enemies.begin(), floor.Enemies.end(), [&](const FloorEnemyRow& row) {
        return row.ActorType == enemy.status.type && row.Rank == enemy.status.rank && row.Level == enemy.status.level;
    });
}

class BossRoadProgram : public AppProgramFixture, public ::testing::WithParamInterface<std::int32_t> {
protected:
    /// The enemies the road stands beside its table's draws, as the floor started from the seed
    /// was built; `looked` says whether the floor was reached.
    std::vector<RoadStanding> StoodForSure(std::int32_t floor, std::uint32_t seed, bool& looked)
    {
        GameRunOptions options = options_;
        options.seed = seed;
        HeadlessRunRequest request = test::LockStepRunFrom(options, GameRunOptions::StartFloor{bd::kDungeon, floor}, 600, kRoadFrames);
        std::vector<RoadStanding> stood;
        looked = false;
        request.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
            CDungeon* run = test::RunOf(game);
            CActor* leader = run && run->GetObjects() && run->GetDescription() ? run->GetLeader() : nullptr;
            if (looked || !leader || leader->cell.x < 0)
                return;
            looked = true;
            for (IGameObj* object = run->GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
                const auto* enemy = dynamic_cast<const CActor*>(object);
                if (!enemy || enemy->status.category != kRoadEnemyCategory || DrawnByTheRoadsTable(run->GetDescription()->Floor, *enemy))
                    continue;
                const int steps = std::max(std::abs(enemy->cell.x - leader->cell.x), std::abs(enemy->cell.y - leader->cell.y));
                stood.push_back({enemy->status.type, enemy->status.rank, enemy->status.level, steps});
            }
            game.RequestClose();
        };
        EXPECT_EQ(RunHeadless(request).exitCode, 0);
        return stood;
    }
};

// Each road of the boss dungeon (a floor, from 0, that holds no hall), from each seed.
TEST_P(BossRoadProgram, StandsItsSureKindsClearOfWhereThePartyComesDown)
{
    InstallItemLibrary(); // as the program's main does
    const std::int32_t floor = GetParam();
    for (const std::uint32_t seed : kRoadSeeds) {
        bool looked = false;
        const std::vector<RoadStanding> stood = StoodForSure(floor, seed, looked);
        EXPECT_TRUE(looked) << "seed " << seed << ": the road was never built";
        for (const RoadStanding& enemy : stood)
            EXPECT_GT(enemy.steps, kRoadClearSteps) << "seed " << seed << ": kind " << enemy.type << " (rank " << enemy.rank
                                                    << ", level " << enemy.level << ")";
    }
}

std::vector<std::int32_t> BossRoads()
{
    std::vector<std::int32_t> roads;
    for (std::int32_t floor = 0; floor < bd::kFloors; ++floor)
        if (std::find(std::begin(bd::kHalls), std::end(bd::kHalls), floor) == std::end(bd::kHalls))
            roads.push_back(floor);
    return roads;
}

INSTANTIATE_TEST_SUITE_P(Roads, BossRoadProgram, ::testing::ValuesIn(BossRoads()),
                         [](const auto& info) { return "Floor" + std::to_string(info.param + 1); });

} // namespace
