// The real program, headless with scripted keys, twice in one folder: the first start is
// played by the scripted player from the title over the home floor's gate and the first
// floor's stairs to the sample dungeon's second floor, gives that floor an enemy, a lying item
// and a carried one, and suspends from the suspend menu; the next start continues from the
// title, and the resumed floor is the same floor of the same dungeon holding the same
// characters and items in the same cells and state, with the run's turns counted over both
// floors and the floor's turn number as they were.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"
#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/TurnManager.h"
#include "game/actors/ITurnRunHost.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSuspendResumeProgramTestConfirm = 43;
constexpr int kSuspendResumeProgramTestArrows[] = {123, 125, 122, 120}; // right, down, left, up
constexpr std::int32_t kSuspendResumeProgramTestSampleDungeon = 0;
constexpr std::int32_t kSecondFloorIndex = 1;

// The arrow of a step onto an empty floor or corridor cell beside the leader (no one, nothing
// and no landform there), so the few steps before suspending neither strike a neighbour nor
// spring what lies about; 0 when boxed in.
int OpenStepKey(CDungeon& run)
{
    constexpr GridPoint kSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}; // as kArrows
    const CActor* leader = run.GetLeader();
    for (std::size_t i = 0; leader && i < std::size(kSteps); ++i) {
        const CCell* cell = run.GetMap()->GetCell(leader->cell.x + kSteps[i].x, leader->cell.y + kSteps[i].y);
        if (cell && (cell->Type == eCellType::Floor || cell->Type == eCellType::Corridor) &&
            !cell->Occupant(kGameObjActor) && !cell->Occupant(kGameObjItem) && !cell->Occupant(kGameObjLandform))
            return kSuspendResumeProgramTestArrows[i];
    }
    return 0;
}

std::string ItemLine(const char* where, const IItemImpl& item)
{
    return std::string(where) + " item " + std::to_string(item.GetCategory()) + "/" + std::to_string(item.GetKind()) +
           " status " + std::to_string(item.GetStatus()) + " holder " + std::to_string(static_cast<int>(item.GetHolderKind()));
}

/// Every object of the floor as a sorted list of lines: actors with kind, cell, level and HP
/// and what they carry, floor items with their cell and item, landforms with their cell.
std::vector<std::string> SuspendResumeProgramTestSnapshot(CDungeon& run)
{
    std::vector<std::string> lines;
    CGameObjManager& objects = *run.GetObjects();
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto& actor = static_cast<CActor&>(*object);
        const std::string who = "actor " + std::to_string(actor.status.category) + "/" +
                                std::to_string(actor.status.type) + " at " + std::to_string(actor.cell.x) + "," +
                                std::to_string(actor.cell.y);
        lines.push_back(who + " level " + std::to_string(actor.status.level) + " hp " +
                        std::to_string(actor.status.hp) + (object == run.GetMap()->Leader ? " leader" : ""));
        for (const IItemImpl* item : InventoryOf(actor).Items())
            lines.push_back(ItemLine((who + " carries").c_str(), *item));
    }
    for (IGameObj* object = objects.First(kGameObjItem); object; object = CGameObjManager::Next(object)) {
        const IItemImpl* item = static_cast<CItem&>(*object).GetItem();
        const std::string where = "lying at " + std::to_string(object->cell.x) + "," + std::to_string(object->cell.y);
        lines.push_back(item ? ItemLine(where.c_str(), *item) : where + " nothing");
    }
    for (IGameObj* object = objects.First(kGameObjEffect); object; object = CGameObjManager::Next(object))
        lines.push_back("effect " + std::to_string(static_cast<CEffect&>(*object).GetEffectId()));
    for (IGameObj* object = objects.First(kGameObjLandform); object; object = CGameObjManager::Next(object))
        lines.push_back("landform at " + std::to_string(object->cell.x) + "," + std::to_string(object->cell.y));
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// The title's confirm presses (past the opening movie and the title animation, then the menu's
/// first choice: "new game" without a save, "continue" with one), then a press every 12 frames
/// for the floor's prologue until `playing`.
std::vector<int> SuspendResumeProgramTestTitleAndPrologueKeys(std::uint64_t frame, bool playing)
{
    if (frame < 120)
        return (frame % 20 == 0 || frame % 20 == 1) && frame >= 20 && frame <= 101 ? std::vector<int>{kSuspendResumeProgramTestConfirm}
                                                                                  : std::vector<int>{};
    if (!playing)
        return frame % 12 < 2 ? std::vector<int>{kSuspendResumeProgramTestConfirm} : std::vector<int>{};
    return {};
}

using SuspendResumeProgram = AppProgramFixture;

TEST_F(SuspendResumeProgram, AFloorSuspendedOnTheSecondFloorComesBackWithItsCharactersAndItemsOnTheNextStart)
{
    InstallItemLibrary(); // as the program's entry does
    std::vector<std::string> saved;
    std::int32_t savedRunTurns = -1, savedFloorTurn = -1;
    std::uint64_t playFrame = 0;
    int stepKey = 0;
    bool suspended = false, titleAgain = false;
    ScriptedPlayer player;
    std::vector<int> keys;
    // The run closes itself once it is back at the title.
    HeadlessRunRequest first = test::LockStepRun(options_, 60, 400000);
    first.keysOfFrame = [&](std::uint64_t) { return keys; };
    first.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        CDungeon* run = test::RunOf(game);
        if (!run) {
            test::CloseOnceBackAtTitle(game, suspended, titleAgain);
            keys = player.NextKeys(nullptr);
            return;
        }
        if ((run->GetGameFlags() & kSuspend) != 0 && !suspended) {
            // The floor is saved as it stands once the menu's answer ends it.
            suspended = true;
            saved = SuspendResumeProgramTestSnapshot(*run);
            savedRunTurns = game.GetProgressData()->RunState.Turns;
            savedFloorTurn = run->GetTurns()->GetTurnNumber();
        }
        if (playFrame != 0) {
            // A few steps, then the suspend menu, "suspend" in it and "yes" to its question.
            const std::uint64_t since = frame - playFrame;
            if (since % 40 == 0)
                stepKey = since < 160 ? OpenStepKey(*run) : 0;
            keys = since < 160 ? (since % 40 < 20 && stepKey ? std::vector<int>{stepKey} : std::vector<int>{})
                               : test::SuspendMenuKeys(since);
            return;
        }
        std::optional<DungeonFloorView> view;
        if (run->GetMap() && run->GetTurns())
            view.emplace(*run);
        keys = player.NextKeys(view ? &*view : nullptr);
        const GameProgressData& progress = *game.GetProgressData();
        if (!view || !test::FloorInPlay(*run) || progress.RunState.DungeonId != kSuspendResumeProgramTestSampleDungeon ||
            progress.RunState.FloorIndex != kSecondFloorIndex || (run->GetGameFlags() & kNextDungeon) != 0)
            return;
        // The floor gets an enemy, one more lying item and carried ones, one of them equipped.
        playFrame = frame;
        keys.clear();
        ASSERT_TRUE(test::GiveTheFloorSomethingToSave(*run->GetMap()));
        // Its enemies stand frozen through the few steps (the guard sleeps never): wherever
        // the floor's draws put that strong guard, the leader lives to suspend.
        for (IGameObj* object : run->GetMap()->Host().Actors())
            if (auto* actor = dynamic_cast<CActor*>(object); actor && actor != run->GetLeader())
                actor->conditions.SetCondition(Freeze, 50);
    };
    const HeadlessRunResult firstResult = RunHeadless(first);
    EXPECT_EQ(firstResult.exitCode, 0);
    ASSERT_NE(playFrame, 0u) << "the first start never reached the sample dungeon's second floor";
    ASSERT_TRUE(suspended) << "the suspend menu did not end the floor";
    ASSERT_TRUE(titleAgain) << "the suspended run did not go back to the title";
    ASSERT_TRUE(std::filesystem::exists(dir_.Path() / "000.sav"));
    EXPECT_NE(std::count_if(saved.begin(), saved.end(), [](const std::string& line) { return line.find("actor 3/") == 0; }),
              0);
    EXPECT_NE(std::count_if(saved.begin(), saved.end(), [](const std::string& line) { return line.find("lying") == 0; }),
              0);
    // The run's turns count those of the first floor as well as the second's.
    EXPECT_GT(savedFloorTurn, 0);
    EXPECT_GT(savedRunTurns, savedFloorTurn);

    std::vector<std::string> resumed, atPlay;
    std::int32_t resumedDungeon = -1, resumedFloor = -1, resumedRunTurns = -1, resumedFloorTurn = -1;
    bool playing = false;
    HeadlessRunRequest next = first;
    next.frames = 300000; // the run closes itself once the floor is in play
    next.keysOfFrame = [&](std::uint64_t frame) { return SuspendResumeProgramTestTitleAndPrologueKeys(frame, playing); };
    next.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
        CDungeon* run = test::RunOf(game);
        if (!run)
            return;
        // The objects are read back while the floor is built, before any key reaches it.
        if (resumed.empty() && run->GetState() == CDungeon::kFloorStart && run->GetStep() >= 1) {
            resumed = SuspendResumeProgramTestSnapshot(*run);
            resumedDungeon = game.GetProgressData()->RunState.DungeonId;
            resumedFloor = game.GetProgressData()->RunState.FloorIndex;
        }
        if (!playing && test::FloorInPlay(*run)) {
            playing = true;
            atPlay = SuspendResumeProgramTestSnapshot(*run);
            resumedRunTurns = game.GetProgressData()->RunState.Turns;
            resumedFloorTurn = run->GetTurns()->GetTurnNumber();
            game.RequestClose();
        }
    };
    const HeadlessRunResult nextResult = RunHeadless(next);
    EXPECT_EQ(nextResult.exitCode, 0);
    ASSERT_FALSE(resumed.empty()) << "the next start did not resume the dungeon";
    EXPECT_EQ(resumedDungeon, kSuspendResumeProgramTestSampleDungeon);
    EXPECT_EQ(resumedFloor, kSecondFloorIndex);
    EXPECT_EQ(resumed, saved);
    ASSERT_TRUE(playing) << "the resumed floor never reached its play";
    EXPECT_EQ(atPlay, saved);
    EXPECT_EQ(resumedRunTurns, savedRunTurns);
    EXPECT_EQ(resumedFloorTurn, savedFloorTurn);
}

} // namespace
