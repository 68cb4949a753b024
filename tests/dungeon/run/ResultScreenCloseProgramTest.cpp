// The real program, headless, twice in one folder: the first start plays the sample dungeon's
// floor until the run ends (cleared on its last floor, or the leader starved on its first) and
// ends the program with Escape while the result screen shows; the next start continues from the
// title. What the run's end decided must come back: the party at home, the route cleared and the
// leader carrying what it brought home, or the fall filed among the dungeon's records.

#include "app/AppProgramFixture.h"
#include "app/CMainApp.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "dungeon/ResultScreen.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "engine/system/singleton.h"
#include "game/actors/CActor.h"
#include "game/actors/ITurnRunHost.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "platform/window/WindowMessage.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kResultCloseConfirm = 43;
constexpr std::int32_t kResultCloseSampleDungeon = 0, kResultCloseHomeDungeon = 11;
constexpr std::int32_t kResultCloseWeaponKind = 1;
/// The keyboard code of Escape in a key message's parameter (bits 16 to 23).
constexpr std::intptr_t kResultCloseEscapeCode = 0x01;

struct RunEnd {
    const char* name;
    std::int32_t floor; ///< where the first start begins (the sample dungeon's floors from 0)
    bool cleared;       ///< the floor's stairs taken as the last floor's (else the leader starves)
};

/// Whether the record holds the story flag of that name.
bool ResultCloseFlag(const GameProgressData& progress, std::string_view name)
{
    const auto names = GameProgressData::FlagNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return progress.TestFlag(static_cast<int>(i));
    return false;
}

/// A confirm every twelve frames while a story waits for it.
std::vector<int> ResultCloseStoryKeys(std::uint64_t frame)
{
    return frame % 12 < 2 ? std::vector<int>{kResultCloseConfirm} : std::vector<int>{};
}

void PrintTo(const RunEnd& end, std::ostream* out) { *out << end.name; }

class ResultScreenCloseProgram : public AppProgramFixture, public testing::WithParamInterface<RunEnd> {};

TEST_P(ResultScreenCloseProgram, WhatTheRunsEndDecidedComesBackWhenTheProgramWasClosedOnItsResult)
{
    const RunEnd& end = GetParam();
    InstallItemLibrary(); // as the program's entry does
    ScriptedPlayer player;
    std::vector<int> keys;
    bool ended = false, closedOnResult = false;
    GameRunOptions options = options_;
    options.startFloor = GameRunOptions::StartFloor{kResultCloseSampleDungeon, end.floor};
    HeadlessRunRequest first = test::LockStepRun(options, 60, 60000);
    first.keysOfFrame = [&](std::uint64_t) { return keys; };
    first.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
        CDungeon* run = test::RunOf(game);
        if (!run || closedOnResult)
            return;
        std::optional<DungeonFloorView> view;
        if (run->GetMap() && run->GetTurns())
            view.emplace(*run);
        // The floor is played on until it is left (a turn passes before the end is taken up,
        // and the last floor's epilogue is read); no key reaches the result.
        keys = run->GetState() == CDungeon::kLeave ? std::vector<int>{} : player.NextKeys(view ? &*view : nullptr);
        if (!ended) {
            if (!view || !test::FloorInPlay(*run) || run->GetGameFlags() != 0)
                return;
            // The leader wears a sword, and the run ends: cleared, or the leader starved at 1 HP
            // (felled on a turn, as any fall is).
            CActor* leader = run->GetLeader();
            CDungeonItemManager* registry = ItemRegistry();
            ASSERT_TRUE(leader && registry);
            IItemImpl* sword = InventoryOf(*leader).Add(registry->CreateItem(Weapon, kResultCloseWeaponKind));
            ASSERT_TRUE(sword);
            leader->EquipWeapon(sword);
            if (end.cleared) {
                run->SetGameFlags(kNextFloor);
            } else {
                leader->status.satiety = 0;
                leader->status.hp = 1;
            }
            ended = true;
            return;
        }
        if (run->GetState() == CDungeon::kLeave && run->GetResult() && run->GetResult()->IsActive()) {
            closedOnResult = true;
            Kavra::System::singleton<CMainApp>::GetInstance()->PostMessage(
                platform::msg::kKeyDown, platform::vk::kEscape, 1 | (kResultCloseEscapeCode << 16));
        }
    };
    const HeadlessRunResult closed = RunHeadless(first);
    EXPECT_EQ(closed.exitCode, 0);
    ASSERT_TRUE(ended) << "the first start never played its floor";
    ASSERT_TRUE(closedOnResult) << "the result screen never showed";
    EXPECT_LT(closed.framesRun, first.frames) << "Escape did not end the program";
    ASSERT_TRUE(std::filesystem::exists(dir_.Path() / "000.sav"));

    // The next start: "continue" on the title, then the prologue read until a floor plays.
    std::optional<std::int32_t> dungeon;
    bool cleared = false, swordCarried = false;
    RunRecord filed{};
    HeadlessRunRequest next = test::LockStepRun(options_, 60, 60000);
    next.keysOfFrame = [&](std::uint64_t frame) {
        if (frame < 120)
            return frame >= 20 && frame <= 101 && frame % 20 < 2 ? std::vector<int>{kResultCloseConfirm}
                                                                   : std::vector<int>{};
        return ResultCloseStoryKeys(frame);
    };
    next.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
        CDungeon* run = test::RunOf(game);
        if (dungeon || !run || !test::FloorInPlay(*run))
            return;
        const GameProgressData& progress = *game.GetProgressData();
        dungeon = progress.RunState.DungeonId;
        cleared = ResultCloseFlag(progress, "route_01_clear");
        if (CActor* leader = run->GetLeader())
            for (const IItemImpl* item : InventoryOf(*leader).Items())
                swordCarried = swordCarried || (item->GetCategory() == Weapon && item->GetKind() == kResultCloseWeaponKind);
        filed = progress.RunRecords[kResultCloseSampleDungeon][0];
        game.RequestClose();
    };
    EXPECT_EQ(RunHeadless(next).exitCode, 0);
    ASSERT_TRUE(dungeon) << "the continued game never reached a floor's play";
    EXPECT_EQ(*dungeon, kResultCloseHomeDungeon) << "the continued game is not at home";
    EXPECT_EQ(filed.DungeonId, kResultCloseSampleDungeon) << "the run is not filed";
    if (end.cleared) {
        EXPECT_TRUE(cleared) << "the route is no longer cleared";
        EXPECT_TRUE(swordCarried) << "the leader did not bring its sword home";
    } else {
        EXPECT_FALSE(swordCarried) << "a fallen leader brought its sword home";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ResultScreenCloseProgram,
                         testing::Values(RunEnd{"Cleared", 4, true}, RunEnd{"Fallen", 0, false}),
                         [](const testing::TestParamInfo<RunEnd>& info) { return std::string(info.param.name); });

} // namespace
