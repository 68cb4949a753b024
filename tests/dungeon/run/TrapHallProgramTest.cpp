// The real program, headless, played by the scripted player from the title into the sample
// dungeon, whose first two floors are here its fixed floor with the traps on carried items,
// the scattering traps, the invocation and the taboo laid along the only corridor to the hall
// that holds the stairs, a pitfall last on each: on a fixed floor every trap springs, so the
// player is caught by each on its way and falls to the next floor twice. A frame of the
// taboo's alarm is kept as "taboo.png" beside the test.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/presentation/CPandaemonium.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/ItemLibrary.h"
#include "platform/picture/PictureCodec.h"
#include "support/DataFileEntries.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"
#include "support/TestOutputs.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kTrapHallProgramTestSampleDungeon = 0;
constexpr std::int32_t kTrapHallProgramTestCorridorRow = 3, kTrapHallProgramTestCorridorFirst = 12, kTrapHallProgramTestCorridorLast = 17;
constexpr std::uint32_t kTabooBroken = 0x04;

const char* const kTrapHallProgramTestNoRandomTraps = "DropRangeTable.traps = { { {1, 2}, {0, 0} }, { {3, 0}, {1, 2} } }";

/// The fixed floor with the kinds laid along row 3 from column 12 (the west hall's door) on,
/// and a waffle, a tea and a junk stone to carry lying by the start.
std::string TrapHall(const std::vector<int>& kinds, bool callsEnemies)
{
    std::string floor = R"(
FloorDesc.player_point = {3, 3}
FloorDesc.init_enemy_count = 0
)";
    floor += callsEnemies ? "FloorDesc.max_enemy_count = 2\nFloorDesc.enemies = { {eActorType.Yukkuri, 0, 1, -1, -1, 0, 1} }\n"
                          : "FloorDesc.max_enemy_count = 0\nFloorDesc.enemies = {}\n";
    floor += "function init()\n  Dungeon.create_item(eItemCategory.Stair, 0, 0, 28, 3)\n"
             "  Dungeon.create_item(eItemCategory.Food, 2, 0, 4, 3)\n"
             "  Dungeon.create_item(eItemCategory.Drug, 0, 0, 5, 3)\n"
             "  Dungeon.create_item(eItemCategory.Other, 0, 0, 6, 3)\n";
    for (std::size_t i = 0; i < kinds.size(); ++i)
        floor += "  Dungeon.create_item(eItemCategory.Trap, " + std::to_string(kinds[i]) + ", 0, " +
                 std::to_string(kTrapHallProgramTestCorridorFirst + static_cast<int>(i)) + ", 3)\n";
    return floor + "end\n";
}

class TrapHallProgram : public AppProgramFixture {
protected:
    /// Points the program at a copy of the built data file whose first two floors are trap halls.
    void UseTrapHalls()
    {
        const std::string copy = dir_.File("morvandel4.dat");
        // Rotten, slip-on, rust, realization, forgetting, then the pitfall; then the sukima,
        // wonder, invocation, taboo, and the pitfall again.
        ASSERT_TRUE(test::WriteSampleWithHalls(
            options_.dataFile, {TrapHall({7, 9, 10, 14, 18, 8}, false), TrapHall({16, 19, 11, 20, 8}, true)}, copy,
            kTrapHallProgramTestNoRandomTraps));
        options_.dataFile = copy;
    }
};

TEST_F(TrapHallProgram, TheScriptedPlayerIsCaughtByEveryTrapOfBothHallsAndFallsThroughBoth)
{
    UseTrapHalls();
    InstallItemLibrary(); // as the program's entry does
    ScriptedPlayer player;
    std::vector<int> keys;
    std::set<std::pair<std::int32_t, std::int32_t>> sprung; // (floor, corridor column) stepped on
    bool thirdFloor = false, tabooKept = false, tabooBroken = false;
    std::optional<bool> shownAfterFall; // whether the leader is seen when the second floor begins
    std::int32_t tabooMusic = -1;
    std::uint64_t tabooFrame = 0;
    HeadlessRunRequest request = test::LockStepRun(options_, 20, 120000);
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        CDungeon* run = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns())
            view.emplace(*run);
        keys = player.NextKeys(view ? &*view : nullptr);
        if (!view || game.GetProgressData()->RunState.DungeonId != kTrapHallProgramTestSampleDungeon)
            return;
        const std::int32_t floor = view->FloorNumber();
        if (floor == 3 && view->InPlay()) {
            thirdFloor = true;
            game.RequestClose();
            return;
        }
        if (floor > 2)
            return;
        if (floor == 2 && view->InPlay() && !shownAfterFall) {
            const CActor* leader = run->GetLeader();
            shownAfterFall = leader && leader->visible;
        }
        // A trap is revealed when it springs; on these floors it always springs when stepped on.
        for (IGameObj* object = run->GetObjects()->First(kGameObjItem); object; object = CGameObjManager::Next(object)) {
            const auto* lying = dynamic_cast<const CItem*>(object);
            const auto* trap = lying ? dynamic_cast<const CTrapImpl*>(lying->GetItem()) : nullptr;
            if (trap && trap->revealed && object->cell.y == kTrapHallProgramTestCorridorRow && object->cell.x >= kTrapHallProgramTestCorridorFirst &&
                object->cell.x <= kTrapHallProgramTestCorridorLast && trap->GetKind() != CTrapImpl::Sukima)
                sprung.insert({floor, object->cell.x});
        }
        const FloorState& state = game.GetProgressData()->CurrentFloor;
        if (floor == 2 && (state.FloorFlags & kTabooBroken)) {
            tabooBroken = true;
            tabooMusic = state.BgmId;
        }
        // The alarm plays over the floor for 5.5 s from the springing; a second in, it is up.
        const CPandaemonium* overlay = run->GetOverlay();
        if (floor == 2 && tabooFrame == 0 && overlay && overlay->Playing() == CPandaemonium::Trap)
            tabooFrame = frame;
        if (tabooFrame && !tabooKept && drawn && frame >= tabooFrame + 60) {
            platform::picture::Picture picture;
            tabooKept = test::ReadProgramFrame(game, picture) &&
                        platform::picture::SavePictureFile(picture, test::TestOutputPath("taboo.png"),
                                                          platform::picture::ImageFileFormat::Png);
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(thirdFloor) << "the third floor was never reached";
    EXPECT_EQ(shownAfterFall, std::optional<bool>(true)) << "the leader who fell is not seen on the floor below";
    // The sukima trap lies in the open from the start, so only the others tell of their springing.
    EXPECT_EQ(sprung.size(), 10u) << "traps stepped on in the corridors";
    EXPECT_TRUE(tabooBroken) << "the taboo never broke";
    EXPECT_EQ(tabooMusic, 33);
    EXPECT_TRUE(tabooKept) << "no frame of the alarm was kept";
}

} // namespace
