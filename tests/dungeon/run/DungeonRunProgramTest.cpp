// The real program, run headless with scripted keys: a new game from the title starts on the
// home floor, plays its prologue, reaches the floor's play and walks the leader by the arrow
// keys, turns running; then the gate's route selection leads into the sample dungeon, whose
// generated first floor is reached; and the stairs of that floor lead on to the second floor
// with the epilogue's line readable over the faded floor.

#include "app/AppProgramFixture.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "app/GameProgressData.h"
#include "dungeon/run/DungeonFloorView.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaTexture.h"
#include "game/actors/ITurnRunHost.h"
#include "platform/gl/RenderDevice.h"
#include "platform/picture/Picture.h"
#include "dungeon/run/GameSceneKinds.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/IGameObj.h"
#include "game/turns/TurnManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr int kDungeonRunProgramTestConfirm = 43;
constexpr int kDungeonRunProgramTestArrows[] = {123, 125, 122, 120}; // right, down, left, up

using DungeonRunProgram = AppProgramFixture;

TEST_F(DungeonRunProgram, ANewGameStartsOnTheHomeFloorAndItsGateLeadsIntoTheSampleDungeon)
{
    // Read and written on the game thread only.
    std::vector<std::int32_t> states;
    std::int32_t mapWidth = 0;
    std::uint64_t playFrame = 0;
    GridPoint start{-1, -1};
    std::int32_t cellsWalked = 0;
    GridPoint last{-1, -1};
    std::int32_t turns = 0;
    bool gateUsed = false;
    std::vector<std::int32_t> characterEvents, counterEvents;
    std::int32_t nextWidth = 0;
    // What the leader carries at home (a new game carries nothing: it is given a waffle) and on
    // the route's first floor: the party goes out with it.
    std::size_t carriedAtHome = 0, carriedOut = 0;
    const auto carried = [](CDungeon& run) {
        const auto* leader = dynamic_cast<const CActor*>(run.GetMap()->Leader);
        return leader && leader->inventory ? leader->inventory->Items().size() : 0;
    };
    InstallItemLibrary(); // as the program's entry does
    // The run closes itself once the route's first floor is reached.
    HeadlessRunRequest request = test::LockStepRun(options_, 8, 100000);
    request.keysOfFrame = [&](std::uint64_t frame) -> std::vector<int> {
        // The title: past the opening movie and the title animation, then "new game"; the
        // prologue's message is confirmed; on the floor, each arrow is held for a while.
        if (frame < 120)
            return (frame % 20 == 0 || frame % 20 == 1) && frame >= 20 && frame <= 101 ? std::vector<int>{kDungeonRunProgramTestConfirm}
                                                                                      : std::vector<int>{};
        if (playFrame == 0 || gateUsed)
            return frame % 12 < 2 ? std::vector<int>{kDungeonRunProgramTestConfirm} : std::vector<int>{};
        const std::uint64_t since = frame - playFrame;
        return since % 40 < 20 ? std::vector<int>{kDungeonRunProgramTestArrows[(since / 80) % 4]} : std::vector<int>{};
    };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        CDungeon* run = test::RunOf(game);
        if (!run)
            return;
        if (states.empty() || states.back() != run->GetState())
            states.push_back(run->GetState());
        if (!test::FloorInPlay(*run))
            return;
        if (gateUsed) {
            // The route's first floor: the sample dungeon's generated floor.
            if (run->GetMap()->GetWidth() != mapWidth) {
                nextWidth = run->GetMap()->GetWidth();
                carriedOut = carried(*run);
                game.RequestClose();
            }
            return;
        }
        const GridPoint at = run->GetMap()->Leader->cell;
        if (playFrame == 0) {
            // The home floor's characters and counters carry the events that open their menus.
            for (const std::int32_t id : run->GetMap()->NpcHandles)
                if (const IGameObj* npc = run->GetObjects()->FindById(id))
                    characterEvents.push_back(npc->GetEvent(0) ? npc->GetEvent(0)->type : -1);
            for (const GridPoint at : {GridPoint{6, 1}, GridPoint{10, 1}, GridPoint{14, 1}, GridPoint{14, 14}}) {
                const CCell* cell = run->GetMap()->GetCell(at.x, at.y);
                counterEvents.push_back(cell && cell->Event ? cell->Event->type : -1);
            }
            playFrame = frame;
            mapWidth = run->GetMap()->GetWidth();
            auto* leader = dynamic_cast<CActor*>(run->GetMap()->Leader);
            CDungeonItemManager* registry = ItemRegistry();
            if (IItemImpl* waffle = registry ? registry->CreateItem(Food, 2) : nullptr; waffle && leader)
                leader->PutInInventory(waffle);
            carriedAtHome = carried(*run);
            start = last = at;
        }
        if (at.x != last.x || at.y != last.y)
            ++cellsWalked;
        last = at;
        turns = run->GetTurns()->GetTurnNumber();
        if (cellsWalked >= 3 || frame > playFrame + 1200) {
            // The gate in the south wall: its talk event opens the route selection, whose
            // first route the confirm key then starts.
            const CCell* gate = run->GetMap()->GetCell(14, 14);
            if (!gate || !gate->Event || !run->GetMap()->Host().PushEventAction(run->GetMap()->Leader, *gate->Event))
                game.RequestClose();
            gateUsed = true;
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_FALSE(states.empty()) << "the dungeon was never entered";
    EXPECT_EQ(states.front(), CDungeon::kFloorStart);
    ASSERT_NE(playFrame, 0u) << "the first floor never reached its play";
    EXPECT_EQ(mapWidth, 30) << "a new game starts on the home floor";
    // Storage, cash box, dispenser and route selection; the characters' menus by their kinds.
    EXPECT_EQ(counterEvents, (std::vector<std::int32_t>{5, 4, 6, 3}));
    EXPECT_EQ(characterEvents, (std::vector<std::int32_t>{7, 8, 16, 14, 11, 17}));
    EXPECT_GE(cellsWalked, 3) << "the leader walked from " << start.x << "," << start.y;
    EXPECT_GE(turns, cellsWalked - 1) << "each step is a turn (the last one still ending)";
    EXPECT_TRUE(gateUsed);
    EXPECT_EQ(nextWidth, 64) << "the first route runs in the sample dungeon, from its generated 64 x 40 floor";
    EXPECT_EQ(carriedAtHome, 1u);
    EXPECT_EQ(carriedOut, carriedAtHome) << "what the leader carries at home goes out with the party";
    RecordProperty("playFrame", std::to_string(playFrame));
}

/// Texels of the drawn frame that are not black.
std::size_t LitTexels(CGameManager& game)
{
    Kavra::Graphics::IKavraRenderer* renderer = game.GetRenderer();
    platform::picture::Picture frame;
    if (!renderer ||
        !game.GetGraphics()->GetDevice()->ReadPixels(*Kavra::Graphics::KaHolderOf(renderer->GetRenderTarget())->GetTexture(), frame))
        return 0;
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        lit += frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2] > 48;
    return lit;
}

TEST_F(DungeonRunProgram, TheStairsOfTheFirstFloorShowTheEpiloguesLineOverTheFadeAndLeadOn)
{
    InstallItemLibrary();
    ScriptedPlayer player; // started on the sample dungeon's first floor, down its stairs
    std::vector<int> keys;
    bool secondFloor = false;
    std::uint64_t storyFrames = 0, litStoryFrames = 0;
    GameRunOptions options = options_;
    options.startFloor = GameRunOptions::StartFloor{0, 0};
    // One frame in eight drawn: those of the epilogue are read back as they are shown.
    HeadlessRunRequest request = test::LockStepRun(options, 8, 200000);
    request.keysOfFrame = [&](std::uint64_t) { return keys; };
    request.frameHook = [&](CGameManager& game, std::uint64_t, bool drawn) {
        CDungeon* run = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns())
            view.emplace(*run);
        keys = player.NextKeys(view ? &*view : nullptr);
        if (!view)
            return;
        const GameProgressData& progress = *game.GetProgressData();
        if (progress.RunState.DungeonId != 0)
            return;
        if (progress.RunState.FloorIndex == 0 && run->GetState() == CDungeon::kFloorPlay && view->StoryShowing() &&
            (run->GetGameFlags() & kNextFloor) && drawn) {
            // The first floor's epilogue, waiting for the player to read its line.
            ++storyFrames;
            litStoryFrames += LitTexels(game) > 2000;
        }
        if (progress.RunState.FloorIndex == 1 && test::FloorInPlay(*run)) {
            secondFloor = true;
            game.RequestClose();
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_GT(storyFrames, 0u) << "no epilogue was shown";
    EXPECT_EQ(litStoryFrames, storyFrames) << "the epilogue was waited for on a black screen";
    EXPECT_TRUE(secondFloor) << "the second floor was never reached";
}

} // namespace
