// The real program on the sample content, headless: the scripted player goes from the title
// over the home floor's gate into the sample dungeon, where its leader, wearing a weapon, a
// shield and an amulet, gives the run up on the first floor through the suspend menu, as a
// player does. Past the result screen the next run starts at home, and the yard's shop, laid
// by the home floor's script, sells those three back. Three floor loads in lock step take
// the better part of a minute: ./scripts/whole-run plays it (KAVRA_WHOLE_RUN), CI does not.

#include "app/AppProgramFixture.h"
#include "app/GameSetting.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "items/CItem.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::int32_t kStrongholdBuyBackProgramTestHomeDungeon = 11, kStrongholdBuyBackProgramSampleDungeon = 0;
/// The column of the yard shop where what was kept is laid, from its top cell down (the
/// corner the home floor's script gives the shop).
constexpr GridPoint kKeptColumn{24, 5};
/// The suspend menu's key, and its give-up button, pressed so many frames after the leader
/// put its things on; then yes.
constexpr int kSuspendKey = 17, kConfirmKey = 43;
constexpr std::uint64_t kSuspendAt = 30, kGiveUpAt = 70, kYesAt = 110, kGivenUpAt = 150;

using StrongholdBuyBackProgram = AppProgramFixture;

TEST_F(StrongholdBuyBackProgram, WhatTheLeaderWoreWhenTheRunWasLostIsForSaleInTheYardShopOfTheNextRun)
{
    if (!std::getenv("KAVRA_WHOLE_RUN"))
        GTEST_SKIP() << "set KAVRA_WHOLE_RUN to lose a run of the sample dungeon and buy its equipment back";
    InstallItemLibrary(); // as the program's entry does
    ScriptedPlayer player;
    std::vector<int> next;
    std::array<IItemImpl*, 3> worn{};
    bool fell = false, home = false;
    std::uint64_t woreAt = 0;
    std::array<std::optional<GridPoint>, 3> laidAt{};
    std::array<bool, 3> forSale{};
    HeadlessRunRequest request = test::LockStepRun(options_, 60, 60000);
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.keysOfFrame = [&](std::uint64_t) { return next; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        CDungeon* run = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns())
            view.emplace(*run);
        const std::int32_t dungeon = game.GetProgressData()->RunState.DungeonId;
        // The gate names the next dungeon while the home floor still plays out its last turn:
        // the sample's floor is the one in play that is not being left.
        const bool leaving = run && run->GetGameFlags() != 0;
        if (view && view->InPlay() && !leaving && dungeon == kStrongholdBuyBackProgramSampleDungeon &&
            view->TurnNumber() >= 2 && !fell) {
            // A couple of turns in, the leader puts on what it would have found, and gives up.
            CActor* leader = run->GetLeader();
            CDungeonItemManager* registry = ItemRegistry();
            ASSERT_TRUE(leader && registry);
            constexpr std::array<std::int32_t, 3> kCategories{Weapon, Shield, Amulet};
            for (std::size_t i = 0; i < worn.size(); ++i)
                worn[i] = InventoryOf(*leader).Add(registry->CreateItem(kCategories[i], 0));
            ASSERT_TRUE(worn[0] && worn[1] && worn[2]);
            leader->EquipWeapon(worn[0]);
            leader->EquipShield(worn[1]);
            leader->EquipAmulet(worn[2]);
            fell = true;
            woreAt = frame;
        }
        if (view && view->InPlay() && dungeon == kStrongholdBuyBackProgramTestHomeDungeon && fell && !home) {
            home = true;
            const auto& items = ItemRegistry()->Items();
            for (std::size_t i = 0; i < worn.size(); ++i) {
                if (std::find(items.begin(), items.end(), worn[i]) == items.end() ||
                    worn[i]->GetHolderKind() != eItemHolder::Floor)
                    continue;
                const auto* lying = static_cast<const CItem*>(static_cast<IFloorItemHolder*>(worn[i]->GetHolder()));
                if (!lying)
                    continue;
                laidAt[i] = GridPoint{lying->cell.x, lying->cell.y};
                forSale[i] = worn[i]->IsUnpaid();
            }
            game.RequestClose();
        }
        next = player.NextKeys(view ? &*view : nullptr);
        if (fell && frame - woreAt <= kGivenUpAt) {
            const std::uint64_t since = frame - woreAt;
            next = since == kSuspendAt ? std::vector<int>{kSuspendKey}
                   : since == kGiveUpAt ? std::vector<int>{GameSetting::kDefaultKeyboardKeys[4]}
                   : since == kYesAt    ? std::vector<int>{kConfirmKey}
                                        : std::vector<int>{};
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_TRUE(fell) << "the sample dungeon was never reached";
    ASSERT_TRUE(home) << "the home floor did not come back after the run was given up";
    for (std::size_t i = 0; i < worn.size(); ++i) {
        ASSERT_TRUE(laidAt[i]) << "item " << i << " does not lie on the home floor";
        EXPECT_EQ(laidAt[i]->x, kKeptColumn.x);
        EXPECT_EQ(laidAt[i]->y, kKeptColumn.y + static_cast<std::int32_t>(i)) << "down the shop's column, in order";
        EXPECT_TRUE(forSale[i]) << "item " << i << " lies free";
    }
}

} // namespace
