// The real program, headless in lock step, twice in one folder: the first start plays from the
// title over the home floor's gate into the sample dungeon, gives its first floor carried,
// equipped and lying items, money, an enemy, a landform and a wounded leader, and suspends
// from the suspend menu; the next start continues, and the game record written again from the
// resumed floor holds the same bytes as the suspend save, but for the clocks and the resume
// mark that only say when and how the record was taken, and the actors' motion times (a
// loaded actor starts its motion from the first frame). The suspend brings the title back at
// its menu, and the party that robbed a shop is still a thief when the run continues.

#include "app/AppProgramFixture.h"
#include "app/CTitleScene.h"
#include "app/CItemManager.h"
#include "app/Deserializer.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "app/ItemStorageBase.h"
#include "app/KaSceneController.h"
#include "app/SaveGame.h"
#include "app/Serializer.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/IFloorPopulationHost.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"
#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "game/actors/ITurnRunHost.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "support/ProgramRun.h"
#include "support/SaveFuzzSeeds.h"
#include "support/SaveRecordCompare.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kSaveRoundTripProgramTestSampleDungeon = 0;
constexpr std::int32_t kPoisonCondition = 1;

/// An endless effect playing beside the leader, an enemy carrying two items, and a shop in
/// the leader's room with unpaid goods lying and carried, and a debt. (A keeper finds its
/// target again on a resumed floor, so its record is not the same bytes.)
void GiveTheFloorEffectsCarriersAndAShop(CDungeon& run, GameProgressData& progress)
{
    CDungeonMap& map = *run.GetMap();
    auto& leader = static_cast<CActor&>(*map.Leader);
    std::int32_t endless = -1;
    for (std::int32_t id = 0; id < EffectRecord::kCount && endless < 0; ++id)
        if (EffectRecord::Find(id)->loops == -1)
            endless = id;
    CEffect* effect = run.GetObjects()->CreateEffect(endless);
    ASSERT_NE(effect, nullptr);
    effect->SetCell(leader.cell.x, leader.cell.y);
    effect->SetPosition(leader.position.x, leader.position.y);
    effect->SetAnim(0);
    effect->Update(0.3f);

    constexpr std::int32_t kGuardType = 10, kEnemyCategory = 3;
    auto* carrier = static_cast<CActor*>(map.SpawnActor(kGuardType, kEnemyCategory, 0, 3, {-1, -1}, 0));
    ASSERT_NE(carrier, nullptr);
    CDungeonItemManager* registry = ItemRegistry();
    for (const auto& [category, kind] : {std::pair{Drug, 1}, std::pair{Other, 2}})
        ASSERT_NE(carrier->PutInInventory(registry->CreateItem(category, kind)), nullptr);

    const std::int32_t room = map.GetRoomIndexAt(leader.cell.x, leader.cell.y);
    ASSERT_GE(room, 0);
    map.Rooms[static_cast<std::size_t>(room)]->Kind = eRoomType::Shop;
    IFloorPopulationHost* population = map.GetPopulationHost();
    ASSERT_NE(population, nullptr);
    population->BindShopRoom(room);
    IItemImpl* goods = registry->CreateItem(Food, 0);
    goods->SetUnpaid();
    ASSERT_NE(map.PlaceItem(goods, {-1, -1}, 0), nullptr);
    IItemImpl* taken = registry->CreateItem(Drug, 2);
    taken->SetUnpaid();
    ASSERT_NE(InventoryOf(leader).Add(taken), nullptr);
    progress.CurrentFloor.ShopDebt = 300;
}

using SaveRoundTripProgram = AppProgramFixture;

TEST_F(SaveRoundTripProgram, AResumedFloorSavesTheSameBytesAsTheSuspendSave)
{
    InstallItemLibrary(); // as the program's entry does
    ScriptedPlayer player;
    std::vector<int> next;
    std::uint64_t playFrame = 0;
    bool suspended = false, titleAgain = false, titleAtMenu = false;
    // The run closes itself once it is back at the title.
    HeadlessRunRequest first = test::LockStepRun(options_, 60, 300000);
    first.keysOfFrame = [&](std::uint64_t) { return next; };
    first.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        CDungeon* run = test::RunOf(game);
        if (!run) {
            // The first frame back at the title shows where it opened.
            auto title = std::dynamic_pointer_cast<CTitleScene>(game.GetSceneController()->GetTopScene());
            if (suspended && title && !titleAgain)
                titleAtMenu = title->GetState() == 2;
            test::CloseOnceBackAtTitle(game, suspended && title != nullptr, titleAgain);
            next = player.NextKeys(nullptr);
            return;
        }
        suspended = suspended || (run->GetGameFlags() & kSuspend) != 0;
        if (playFrame != 0) {
            // The suspend menu, "suspend" in it and "yes" to its question.
            const std::uint64_t since = frame - playFrame;
            next = test::SuspendMenuKeys(since);
            return;
        }
        const DungeonFloorView view(*run);
        next = player.NextKeys(nullptr); // pages the title and the story scenes
        if (!view.InPlay() || view.StoryShowing() || (run->GetGameFlags() & kNextDungeon) != 0)
            return;
        GameProgressData& progress = *game.GetProgressData();
        if (progress.RunState.DungeonId != kSaveRoundTripProgramTestSampleDungeon) {
            // The home floor: its route menu's choice of the sample dungeon, without the walk.
            if ((run->GetGameFlags() & kNextDungeon) == 0) {
                ++progress.RunsStarted;
                progress.RunState.Reset();
                progress.RunState.DungeonId = kSaveRoundTripProgramTestSampleDungeon;
                run->SetGameFlags(kNextDungeon);
            }
            return;
        }
        // The first floor of the sample dungeon: everything a save holds gets something to hold.
        playFrame = frame;
        next.clear();
        CDungeonMap& map = *run->GetMap();
        ASSERT_TRUE(test::GiveTheFloorSomethingToSave(map));
        static_cast<CActor&>(*map.Leader).AddCondition(kPoisonCondition, 5);
        CDungeonItemManager* registry = ItemRegistry();
        ASSERT_NE(map.PlaceItem(registry->CreateItem(Other, kOtherMoney), {-1, -1}, 0), nullptr);
        ASSERT_NE(map.PlaceLandform(LandformKind::Fire, {-1, -1}, 0), nullptr);
        ASSERT_NE(map.PlaceLandform(LandformKind::Bog, {-1, -1}, 0), nullptr);
        progress.Purse = 1234;
        progress.RunState.StateFlags() |= DungeonRunState::kThiefFlag; // the party robbed a shop
        GiveTheFloorEffectsCarriersAndAShop(*run, progress);
    };
    EXPECT_EQ(RunHeadless(first).exitCode, 0);
    ASSERT_NE(playFrame, 0u) << "the first start never reached the sample dungeon's first floor";
    ASSERT_TRUE(suspended) << "the suspend menu did not end the floor";
    ASSERT_TRUE(titleAgain) << "the suspended run did not go back to the title";
    EXPECT_TRUE(titleAtMenu) << "the title skips its opening after a suspend";
    Deserializer suspendSave;
    ASSERT_TRUE(suspendSave.ReadFile((dir_.Path() / "000.sav").string()));
    if (const auto seeds = test::SaveFuzzSeedFolder(); !seeds.empty()) {
        std::ifstream in(dir_.Path() / "000.sav", std::ios::binary);
        test::WriteSaveFuzzSeeds(seeds, "floor", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                                 suspendSave.Version, suspendSave.Bytes);
    }

    bool thiefAgain = false;
    const test::ResumedRecord resumed = test::ResumeAndWriteAgain(options_, [&](CDungeon& run) {
        thiefAgain = (run.DungeonStateFlags() & DungeonRunState::kThiefFlag) != 0;
    });
    ASSERT_FALSE(resumed.bytes.empty()) << "the next start did not resume the floor";
    EXPECT_TRUE(thiefAgain) << "a continued run is still a thief";

    auto before = test::WithoutClocks(suspendSave.Bytes, suspendSave.Version);
    auto after = test::WithoutClocks(resumed.bytes, suspendSave.Version);
    EXPECT_GE(resumed.motionTimes.size(), 2u) << "the leader and the enemies";
    test::ClearMotionTimes(before, resumed.motionTimes);
    test::ClearMotionTimes(after, resumed.motionTimes);
    EXPECT_TRUE(before == after) << test::FirstDifferences(before, after, suspendSave.Version);
}

} // namespace
