// The real program, headless, played by the scripted player from the title into the sample
// dungeon, whose first floor is here its fixed floor with five traps laid along the only
// corridor to the hall that holds the stairs: on a fixed floor every trap springs, so the
// player is caught five times on its way and still reaches the second floor. A frame of the
// land mine's blast is kept as "land_mine.png" beside the test.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/objects/CGameObjManager.h"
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
#include <vector>

namespace {

constexpr std::int32_t kTrapCorridorProgramTestSampleDungeon = 0;
constexpr std::int32_t kTrapCorridorProgramTestCorridorRow = 3, kTrapCorridorProgramTestCorridorFirst = 13, kTrapCorridorProgramTestCorridorLast = 17;

// The sample dungeon lays no traps of its own on the first floor here, and that floor is its
// fixed one (chunk 3): no enemies, the leader starts in the west hall, the stairs stand in the
// east hall, and the corridor between them holds a hunger, a poison, a falling, a leg-hold trap
// and last a land mine (which leaves one hit point).
const char* const kTrapCorridorProgramTestNoRandomTraps = "DropRangeTable.traps = { { {1, 1}, {0, 0} }, { {2, 0}, {1, 2} } }";
const char* const kTrapCorridor = R"(
FloorDesc.player_point = {3, 3}
FloorDesc.init_enemy_count = 0
FloorDesc.max_enemy_count = 0
FloorDesc.enemies = {}
function init()
  Dungeon.create_item(eItemCategory.Stair, 0, 0, 28, 3)
  local kinds = {1, 2, 12, 21, 0}
  for i, kind in ipairs(kinds) do
    Dungeon.create_item(eItemCategory.Trap, kind, 0, 12 + i, 3)
  end
end
)";

class TrapCorridorProgram : public AppProgramFixture {
protected:
    /// Points the program at a copy of the built data file with the trap corridor as the
    /// sample dungeon's first floor.
    void UseTrapCorridor()
    {
        const std::string copy = dir_.File("morvandel4.dat");
        ASSERT_TRUE(test::WriteSampleWithHalls(options_.dataFile, {kTrapCorridor}, copy, kTrapCorridorProgramTestNoRandomTraps));
        options_.dataFile = copy;
    }
};

TEST_F(TrapCorridorProgram, TheScriptedPlayerIsCaughtByEveryTrapOfTheCorridorAndGoesOn)
{
    UseTrapCorridor();
    InstallItemLibrary(); // as the program's entry does
    ScriptedPlayer player;
    std::vector<int> keys;
    std::set<std::int32_t> sprung; // corridor columns whose trap was stepped on
    bool bound = false, secondFloor = false, blastKept = false;
    std::uint64_t mineFrame = 0; // when the land mine was stepped on
    HeadlessRunRequest request = test::LockStepRun(options_, 20, 120000);
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        CDungeon* run = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns())
            view.emplace(*run);
        keys = player.NextKeys(view ? &*view : nullptr);
        if (!view || game.GetProgressData()->RunState.DungeonId != kTrapCorridorProgramTestSampleDungeon)
            return;
        if (view->FloorNumber() == 2 && view->InPlay()) {
            secondFloor = true;
            game.RequestClose();
            return;
        }
        if (view->FloorNumber() != 1)
            return;
        // A trap is revealed when it is stepped on; on this floor it always springs then.
        for (IGameObj* object = run->GetObjects()->First(kGameObjItem); object; object = CGameObjManager::Next(object)) {
            const auto* lying = dynamic_cast<const CItem*>(object);
            const auto* trap = lying ? dynamic_cast<const CTrapImpl*>(lying->GetItem()) : nullptr;
            if (trap && trap->revealed && object->cell.y == kTrapCorridorProgramTestCorridorRow && object->cell.x >= kTrapCorridorProgramTestCorridorFirst &&
                object->cell.x <= kTrapCorridorProgramTestCorridorLast)
                sprung.insert(object->cell.x);
        }
        if (mineFrame == 0 && sprung.count(kTrapCorridorProgramTestCorridorLast))
            mineFrame = frame;
        // Past a second into its scene the large mine has fallen and the blaze burns.
        if (mineFrame && !blastKept && drawn && frame >= mineFrame + 60) {
            platform::picture::Picture picture;
            blastKept = test::ReadProgramFrame(game, picture) &&
                        platform::picture::SavePictureFile(picture, test::TestOutputPath("land_mine.png"),
                                                          platform::picture::ImageFileFormat::Png);
        }
        const CActor* leader = run->GetLeader();
        bound = bound || (leader && leader->conditions.IsActive(Bind));
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(secondFloor) << "the second floor was never reached";
    EXPECT_EQ(sprung.size(), 5u) << "traps stepped on in the corridor";
    EXPECT_TRUE(bound) << "the leg-hold trap held the leader";
    EXPECT_TRUE(blastKept) << "no frame of the blast was kept";
}

} // namespace
