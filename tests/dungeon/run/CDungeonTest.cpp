// The dungeon run over a test data file: set-up and release, the floor start of a generated
// floor, a broken floor chunk, the turn-limit cautions, the leave settlement, and the parts the
// run wires together: landforms, traps, the party carry-over and the shop.

#include "dungeon/run/CDungeon.h"

#include "app/CSceneFactory.h"
#include "app/GameProgressData.h"
#include "app/eActorType.h"
#include "app/KaSceneBase.h"
#include "app/KaSceneController.h"
#include "dungeon/DungeonDescription.h"
#include "app/PartyCarryOver.h"
#include "app/RichTextBuffer.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IFloorPopulationHost.h"
#include "game/actions/CActionManager.h"
#include "items/CItem.h"
#include "adventure/AdvTextureStreamer.h"
#include "items/ItemTestTables.h"
#include "items/StorageItemManager.h"
#include "items/kinds/CSukimaImpl.h"
#include "game/actions/PlayerDashing.h"
#include "game/actors/IActorImpl.h"
#include "game/shop/CShop.h"
#include "game/turns/TurnManager.h"
#include "items/CTrapImpl.h"
#include "items/traps/CHungerTrap.h"
#include "dungeon/ResultScreen.h"
#include "dungeon/map/Minimap.h"
#include "dungeon/run/CDungeonCamera.h"
#include "ui/DungeonMenuController.h"
#include "ui/DungeonMessageWindow.h"
#include "game/commands/IMessageWindow.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/actors/CActor.h"
#include "game/actions/ActionMakers.h"
#include "game/turns/CCautionAction.h"
#include "items/CInventory.h"
#include "items/CDungeonItemManager.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "app/CItemManager.h"
#include "game/actors/ITurnRunHost.h"
#include "items/IItemImpl.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EventRecord.h"
#include "support/FloorInvariants.h"
#include "support/FramePump.h"
#include "support/RecordingTextureManager.h"
#include "support/TestDataArchive.h"
#include "support/TurnRig.h"
#include "support/UiRig.h"
#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"
#include "dungeon/run/CDungeonEffect.h"
#include "game/actors/ActorKindHandler.h"
#include "engine/media/CBmpFont.h"
#include "poisoneffect/PoisonEffect.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kDungeonChunk = "DungeonDesc = { floor_count = 2 }";
/// A floor chunk of the floor type whose "init" and "epilogue" run the given Lua statements.
std::string FloorChunk(int floorType, const std::string& init = "", const std::string& epilogue = "")
{
    return "FloorDesc = { map_size = {48, 36}, player_point = {-1, -1}, wall_type = eCellType.Wall, floor_type = " +
           std::to_string(floorType) +
           ", generator = { {eGenerateType.Standard, 1} }, layers = { {priority = 12, visibility = true} } }\n"
           "function init() " + init + " end\nprologue = nil\n" +
           (epilogue.empty() ? "epilogue = nil\n" : "function epilogue() " + epilogue + " end\n") +
           "isAchievedGoal = nil\n";
}

std::vector<TestDataArchive::Entry> RunEntries(const std::vector<std::string>& chunks, const char* pack,
                                               std::vector<TestDataArchive::Entry> more)
{
    const bool ownStatus =
        std::any_of(more.begin(), more.end(), [](const auto& entry) { return entry.name == "actor.spk"; });
    more.push_back({pack, TestDataArchive::ScriptPack(chunks)});
    more.push_back({"adv_common.spk", TestDataArchive::ScriptPack({})});
    if (!ownStatus)
        more.push_back({"actor.spk", TestDataArchive::ScriptPack({"Status = { player = { \"Hero\", 7, 1.0 } }"})});
    return more;
}

class CDungeonRun : public testing::Test {
protected:
    /// `more`: further entries of the data file.
    explicit CDungeonRun(std::vector<std::string> chunks = {kDungeonChunk, FloorChunk(0), FloorChunk(1)},
                         const char* pack = "dungeon00.spk", std::vector<TestDataArchive::Entry> more = {})
        : archive_(RunEntries(chunks, pack, std::move(more)))
    {
        game_.Factory().Register(CSceneFactory::kTitle, [this](IGameServices&) {
            ++titleScenes_;
            return std::make_shared<Kavra::SceneController::KaSceneBase>();
        });
        game_.Factory().Register(CSceneFactory::kDungeon, [this](IGameServices&) {
            ++dungeonScenes_;
            return std::make_shared<Kavra::SceneController::KaSceneBase>();
        });
        // The autosave runs on the worker pool in real time: the frames wait for it.
        game_.SetWatchdog(200000);
        game_.Frame().AddPart("run", [this](float dt) {
            if (running_)
                run_.Update(dt);
        });
    }
    ~CDungeonRun() override
    {
        run_.Release();
        // The carry-over record is the process's own, as the game's is: a run that carried the
        // party home left it holding this test's items, which the next test's run would restore.
        PartyCarryOver::ForgetItems();
        PartyCarryOver::Reset();
    }

    /// Initialises the run and plays frames until the floor is in play (or the watchdog).
    bool StartFloor()
    {
        if (!run_.Initialize(&game_))
            return false;
        running_ = true;
        return game_.RunUntil([this] { return run_.GetState() == CDungeon::kFloorPlay || titleScenes_ > 0; });
    }
    /// Starts the floor and plays its first frame (no exit flags yet); the leader, given 50 HP
    /// (the test pack's status table leaves it at 0), or null.
    CActor* StartPlaying()
    {
        if (!StartFloor() || !game_.Run(1) || !run_.GetLeader())
            return nullptr;
        CActor* leader = run_.GetLeader();
        leader->status.SetMaxHpBase(50);
        leader->SetHp(50);
        return leader;
    }
    /// Plays frames holding the four arrows in turn (a floor's exit waits for the leader's next
    /// turn, which one of them walks) until `done`; on the result screen, confirm is pressed
    /// every 20 frames instead. False at the watchdog.
    template <typename Done>
    bool WalkUntil(Done done)
    {
        constexpr int kArrows[] = {123, 125, 122, 120};
        constexpr int kConfirm = 43;
        int frame = 0;
        return game_.RunUntil([&] {
            for (int key : kArrows)
                game_.Keys().Let(key);
            game_.Keys().Let(kConfirm);
            ++frame;
            if (run_.GetState() != CDungeon::kLeave)
                game_.Keys().Hold(kArrows[(frame / 30) % 4]);
            else if (frame % 20 < 2)
                game_.Keys().Hold(kConfirm);
            return done();
        });
    }
    /// Draws one frame of the run into the pump's recording drawer, whose records it clears
    /// first; the draws recorded.
    const std::vector<Kavra::Testing::RecordedDraw>& DrawFrame()
    {
        Kavra::Testing::RecordingSpriteDrawer& drawer = game_.Drawer();
        drawer.ClearRecords();
        Kavra::KaRenderQueue& queue = *game_.GetRenderQueue();
        queue.Clear();
        run_.Draw();
        queue.Sort();
        queue.Run();
        queue.Clear();
        return drawer.draws;
    }
    bool Said(const std::string& part) const
    {
        return std::any_of(game_.messages.begin(), game_.messages.end(),
                           [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }

    /// An item of the test's own, outside the registry: kept until the run is gone.
    template <class Item, class... Args> Item* Double(Args&&... args)
    {
        doubles_.push_back(std::make_unique<Item>(std::forward<Args>(args)...));
        return static_cast<Item*>(doubles_.back().get());
    }

    std::vector<std::unique_ptr<IItemImpl>> doubles_; // outlives the run that may hold them
    TestDataArchive archive_;
    Kavra::Testing::FramePump game_;
    CDungeon run_;
    bool running_ = false;
    int titleScenes_ = 0;
    int dungeonScenes_ = 0;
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

// The data file holds only the TGA actor bank: the run opens it when the texture setting the
// player chose asks for it, and looks for the DDS bank otherwise.
class CDungeonTgaActorsRun : public CDungeonRun {
protected:
    CDungeonTgaActorsRun()
        : CDungeonRun({kDungeonChunk, FloorChunk(0)}, "dungeon00.spk",
                      {{"actor_tga.cat", kfapack::PackArchive({{"0", {'t', 'g', 'a'}}}, {})}})
    {
    }
};

TEST_F(CDungeonTgaActorsRun, TheActorsSpritesComeFromTheBankOfTheTextureSetting)
{
    for (const std::int32_t setting : {1, 0}) {
        SCOPED_TRACE(setting);
        game_.GetSetting().ActorTexType = setting;
        CDungeon run;
        ASSERT_TRUE(run.Initialize(&game_));
        EXPECT_EQ(run.GetObjects()->GetBank(CGameObjManager::kActorBank)->IsOpen(), setting == 1)
            << "the setting 1 opens actor_tga.cat, the setting 0 actor_dds.cat";
        run.Release();
    }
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

// The sanitizers' allocators end the program on an allocation that fails rather than throw.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAllocationsMayFail = false;
#else
constexpr bool kAllocationsMayFail = true;
#endif

// Lets the process map at most `more` bytes beyond what it maps now.
void LimitAddressSpace(std::uint64_t more)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    std::uint64_t mappedKb = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            mappedKb = std::strtoull(line.c_str() + 7, nullptr, 10);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = mappedKb * 1024 + more;
    setrlimit(RLIMIT_AS, &limit);
}

// A fixed floor of as many tiles as a floor may hold, some 30 MB: 16 layers of the largest map
// sharing one text.
class CDungeonLargestFixedFloor : public CDungeonRun {
protected:
    CDungeonLargestFixedFloor()
        : CDungeonRun({kDungeonChunk,
                       "local text = 'AAAA' for i = 1, 17 do text = text .. text end\n"
                       "FloorDesc = { map_type = 1, map_size = {127, 127}, player_point = {8, 8}, level_elements = text,"
                       " layers = {} }\n"
                       "for i = 1, 16 do FloorDesc.layers[i] = {priority = 12, visibility = true, base64str = text} end\n"})
    {
    }
};

TEST_F(CDungeonLargestFixedFloor, AFloorTheMemoryLeftCannotHoldIsRefusedAndTheProgramGoesOn)
{
    if (!kAllocationsMayFail)
        GTEST_SKIP() << "no allocation fails under this sanitizer: it ends the program instead";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(run_.Initialize(&game_));
    running_ = true;
    // 20 MB more than the run holds: its tiles run out of memory part of the way through.
    EXPECT_EXIT(
        {
            LimitAddressSpace(20u << 20);
            const bool atTitle = game_.RunUntil([this] { return titleScenes_ > 0; });
            std::_Exit(atTitle && Said("dungeon00.spk chunk 1, floor 1: not enough memory to build the floor") &&
                               !run_.IsReady()
                           ? 0
                           : 1);
        },
        testing::ExitedWithCode(0), "");
}

class PricedGoods final : public IItemImpl {
public:
    explicit PricedGoods(std::int32_t buy) : buy_(buy) {}
    const char* GetName() const override { return "goods"; }
    const char* GetReading() const override { return ""; }
    const char* GetDescription() const override { return ""; }
    std::int32_t GetBuyPrice() const override { return buy_; }

private:
    std::int32_t buy_;
};

class CDungeonHomeRun : public CDungeonRun {
protected:
    CDungeonHomeRun() : CDungeonRun({kDungeonChunk, FloorChunk(0)}, "dungeon11.spk")
    {
        game_.GetProgressData()->RunState.DungeonId = CDungeon::kHomeDungeon;
    }
};

TEST_F(CDungeonHomeRun, GivingUpAtHomeChargesTheShopBillWithTheCarriedUnpaidGoodsAndEmptiesThePurse)
{
    ASSERT_TRUE(StartFloor());
    GameProgressData& progress = *game_.GetProgressData();
    CActor* leader = run_.GetLeader();
    ASSERT_NE(leader, nullptr);
    auto* goods = new PricedGoods(200);
    goods->SetUnpaid();
    ASSERT_NE(InventoryOf(*leader).Add(goods), nullptr);
    progress.CurrentFloor.ShopDebt = 300;
    progress.Purse = 1234;
    progress.CarriedDebt = 10;
    EXPECT_EQ(run_.ShopUnpaidTotal(), 500);
    // The settling tears the floor down with the leader: its inventory is watched from here.
    const std::shared_ptr<CInventory> carried = leader->inventory;

    run_.SetGameFlags(kGiveUp);
    run_.SettleLeave();
    EXPECT_EQ(dungeonScenes_, 0);
    ASSERT_TRUE(game_.Run(1));
    EXPECT_EQ(dungeonScenes_, 1) << "the home dungeon is asked for";
    EXPECT_EQ(progress.Purse, 0);
    EXPECT_EQ(progress.CarriedDebt, 510) << "the bill of 300 and the unpaid goods of 200 were charged";
    EXPECT_EQ(progress.RunState.DungeonId, CDungeon::kHomeDungeon);
    EXPECT_EQ(carried->Count(), 0);
}

TEST_F(CDungeonRun, LandformsAreMadeListedAndAnsweredByTheirKinds)
{
    ASSERT_TRUE(StartFloor());
    CActor* leader = run_.GetLeader();
    ASSERT_NE(leader, nullptr);
    IFloorMapHost& host = run_.GetMap()->Host();
    EXPECT_EQ(host.CreateLandform(LandformKind::MaxLandform), nullptr);
    IGameObj* fire = host.CreateLandform(LandformKind::Fire);
    IGameObj* bamboo = host.CreateLandform(LandformKind::Bamboo);
    IGameObj* basket = host.CreateLandform(LandformKind::ClearSkyBasket);
    ASSERT_TRUE(fire && bamboo && basket);
    EXPECT_EQ(host.Landforms().size(), 3u);
    EXPECT_EQ(host.LandformKind(fire), LandformKind::Fire);
    EXPECT_EQ(run_.LandformKind(bamboo), LandformKind::Bamboo);
    EXPECT_FALSE(host.LetsActorsEnter(bamboo));
    EXPECT_FALSE(host.LetsWalkersPass(fire));
    EXPECT_TRUE(run_.AffectsFloatingActors(fire));
    EXPECT_TRUE(host.LetsActorsEnter(leader)) << "an object that is no landform stops nothing";

    auto* burning = dynamic_cast<CFireImpl*>(CLandform::From(fire)->GetImpl());
    ASSERT_NE(burning, nullptr);
    run_.QueueLandformTurnActions();
    EXPECT_EQ(burning->GetStrength(), CFireImpl::kFreshStrength - 5) << "the fire took its turn";
    host.ExtinguishFire(fire);
    EXPECT_TRUE(burning->IsExtinguished());

    const CCell* under = run_.GetMap()->GetCell(leader->cell.x, leader->cell.y);
    EXPECT_EQ(run_.OpenableLandform(under, nullptr), nullptr);
    run_.GetMap()->PutObject(leader->cell.x, leader->cell.y, basket);
    EXPECT_EQ(run_.OpenableLandform(under, nullptr), basket);
    EXPECT_EQ(run_.OpenableLandform(nullptr, under), basket) << "the cell in front is asked next";
}

class NamedTrap final : public CHungerTrap {
public:
    const char* GetName() const override { return "trap"; }
    const char* GetReading() const override { return ""; }
    const char* GetDescription() const override { return ""; }
};

TEST_F(CDungeonRun, ATrapUnderTheLeaderSpringsAndAnEmptyFloorItemCanBeMade)
{
    ASSERT_TRUE(StartFloor());
    CActor* leader = run_.GetLeader();
    ASSERT_NE(leader, nullptr);
    IFloorMapHost& host = run_.GetMap()->Host();
    IGameObj* probe = host.CreateItemObject(nullptr);
    ASSERT_NE(probe, nullptr) << "the put-down probe is an empty floor item";
    host.Retire(probe);

    auto* trap = Double<NamedTrap>();
    IGameObj* floorItem = host.CreateItemObject(trap);
    ASSERT_NE(floorItem, nullptr);
    const std::size_t queued = run_.GetActions()->QueuedCount();
    run_.StepOnTrap(floorItem, *leader);
    EXPECT_EQ(trap->revealed, 1);
    EXPECT_EQ(run_.GetActions()->QueuedCount(), queued + 1) << "the trap's step action was queued";
}

class CDungeonStrongholdRun : public CDungeonRun {
protected:
    CDungeonStrongholdRun() : CDungeonRun({kDungeonChunk, FloorChunk(2)}) {}
    ~CDungeonStrongholdRun() override { PartyCarryOver::Reset(); }
};

TEST_F(CDungeonStrongholdRun, TheLeaderGetsItsCarriedItemsBackAndTheShopTakesTheDebt)
{
    IItemImpl* carried = Double<PricedGoods>(40);
    PartyCarryOver& record = PartyCarryOver::Instance();
    record.Count = 1;
    record.Entries[0].StashedItems = {carried};
    ASSERT_TRUE(StartFloor());
    CActor* leader = run_.GetLeader();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(InventoryOf(*leader).IndexOf(carried), 0) << "the carry-over record gave the item back";

    IFloorPopulationHost* population = run_.GetMap()->GetPopulationHost();
    ASSERT_NE(population, nullptr);
    EXPECT_FALSE(population->IsThief());
    const CCell* under = run_.GetMap()->GetCell(leader->cell.x, leader->cell.y);
    ASSERT_NE(under, nullptr);
    // The shop is bound to the leader's room, which is no Shop room: owing money there is
    // walking off with it, and the alarm makes the party a thief and calls the guards.
    const std::size_t actorsBefore = run_.GetMap()->Host().Actors().size();
    population->BindShopRoom(under->Room);
    run_.GetMap()->Host().AddShopDebt(120);
    EXPECT_EQ(game_.GetProgressData()->CurrentFloor.ShopDebt, 120);
    EXPECT_TRUE(population->IsThief());
    EXPECT_TRUE(run_.CheckThief());
    EXPECT_GE(run_.GetMap()->Host().Actors().size(), actorsBefore + 6) << "at least six guards came";
}

// A run whose every character kind has a status, so that any kind can stand on its floors.
class CDungeonKindsRun : public CDungeonRun {
protected:
    CDungeonKindsRun()
        : CDungeonRun({kDungeonChunk, FloorChunk(0), FloorChunk(1)}, "dungeon00.spk",
                      {{"actor.spk", TestDataArchive::ScriptPack(TurnRig::StatusScripts())}})
    {
    }
};

/// The centre of a block of three by three empty floor cells of a room, or none.
std::optional<GridPoint> EmptyBlockCentre(const CDungeonMap& map)
{
    const auto empty = [&](std::int32_t x, std::int32_t y) {
        const CCell* cell = map.GetCell(x, y);
        return cell && cell->Type == eCellType::Floor && !cell->Occupant(kGameObjActor) &&
               !cell->Occupant(kGameObjItem) && !cell->Occupant(kGameObjLandform);
    };
    for (const auto& room : map.Rooms)
        for (std::int32_t y = room->Y0 + 1; y < room->Y1; ++y)
            for (std::int32_t x = room->X0 + 1; x < room->X1; ++x) {
                bool all = true;
                for (std::int32_t dy = -1; dy <= 1; ++dy)
                    for (std::int32_t dx = -1; dx <= 1; ++dx)
                        all = all && empty(x + dx, y + dy);
                if (all)
                    return GridPoint{x, y};
            }
    return std::nullopt;
}

// The alarm turns every enemy on the floor into a guard, a walker: one swimming in the middle
// of a pond, with no dry cell to step to, is out of the water by the end of the next turn.
TEST_F(CDungeonKindsRun, TheShopAlarmLeavesNoGuardInTheWaterWhereAnEnemySwam)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    CDungeonMap& map = *run_.GetMap();
    const std::optional<GridPoint> pond = EmptyBlockCentre(map);
    ASSERT_TRUE(pond.has_value());
    for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            map.GetCell(pond->x + dx, pond->y + dy)->Type = eCellType::Water;
    auto* swimmer = dynamic_cast<CActor*>(
        map.SpawnActor(static_cast<std::int32_t>(eActorType::Murasa), kActorEnemy, 0, 1, *pond, 0));
    ASSERT_NE(swimmer, nullptr) << "her kind swims";
    ASSERT_EQ(CheckFloorInvariants(*run_.GetObjects(), map), "");

    // The leader's room is bound to the shop and owes it: it has walked off with its goods.
    map.GetPopulationHost()->BindShopRoom(map.GetCell(leader->cell.x, leader->cell.y)->Room);
    map.Host().AddShopDebt(120);
    ASSERT_TRUE(run_.CheckThief());
    ASSERT_EQ(swimmer->status.type, CShop::kGuardType);
    ASSERT_FALSE(swimmer->CanStandOn(TerrainWater));
    const std::int32_t turn = run_.GetTurns()->GetTurnNumber();
    ASSERT_TRUE(WalkUntil([&] { return run_.GetTurns()->GetTurnNumber() > turn; }));
    EXPECT_EQ(CheckFloorInvariants(*run_.GetObjects(), map), "");
}

TEST_F(CDungeonStrongholdRun, MovingOnToTheNextDungeonCarriesTheLeadersBelongingsAlong)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    IItemImpl* carried = Double<PricedGoods>(40);
    ASSERT_NE(InventoryOf(*leader).Add(carried), nullptr);
    PartyCarryOver::Instance().KeptItems.push_back(Double<PricedGoods>(5)); // of the visit before

    run_.SetGameFlags(kNextDungeon);
    ASSERT_TRUE(WalkUntil([&] { return dungeonScenes_ > 0; }));
    const PartyCarryOver& record = PartyCarryOver::Instance();
    EXPECT_EQ(record.Count, 1);
    EXPECT_EQ(record.Entries[0].StashedItems, std::vector<IItemImpl*>{carried});
    EXPECT_EQ(carried->GetHolderKind(), eItemHolder::Aside) << "out of the inventory the floor tears down";
    EXPECT_TRUE(record.KeptItems.empty());
}

class CDungeonRegistryRun : public CDungeonRun {
protected:
    CDungeonRegistryRun()
    {
        InstallItemLibrary();
        registry_ = ItemRegistry() ? ItemRegistry() : dynamic_cast<CDungeonItemManager*>(CreateDungeonItemManager());
    }
    ~CDungeonRegistryRun() override { DeleteDungeonItemManager(); }
    CDungeonItemManager* registry_ = nullptr;
};

TEST_F(CDungeonRegistryRun, ANewFloorDropsTheItemsNothingHoldsAsAResumedOneDoes)
{
    ASSERT_NE(registry_, nullptr);
    auto* leftover = new PricedGoods(1); // what an actor of the floor before carried
    registry_->Register(leftover);
    auto* kept = new PricedGoods(2);
    registry_->Register(kept);
    ASSERT_TRUE(registry_->KeepAside(kept, 0));

    ASSERT_TRUE(StartFloor());
    EXPECT_EQ(registry_->Items(), std::vector<IItemImpl*>{kept}) << "the leftover would be saved, then dropped on loading";
}

TEST_F(CDungeonRegistryRun, ReleasingAFloorWhileAPowerFliesToTheLeaderTouchesNoFreedActor)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    CDungeonMap& map = *run_.GetMap();
    IGameObj* power = nullptr;
    for (const CCell* cell : map.GetCell(leader->cell.x, leader->cell.y)->Neighbours)
        if (cell && !power)
            power = map.PlaceItem(registry_->CreateItem(Power, 0), {cell->X, cell->Y}, 0);
    ASSERT_NE(power, nullptr);
    leader->OnTurnStart(); // the leader collects the power beside it
    ASSERT_EQ(run_.GetActions()->ConcurrentCount(), 1u) << "the power flies to the leader";
    // The flight lets go of its picture after the floor's actors are gone (shown under
    // AddressSanitizer).
    run_.Release();
    EXPECT_EQ(run_.GetActions(), nullptr);
}

/// A number global of the Lua state (0 when it is none).
double Global(lua_State* state, const char* name)
{
    lua_getfield(state, LUA_GLOBALSINDEX, name);
    const double value = lua_tonumber(state, -1);
    lua_pop(state, 1);
    return value;
}

/// The game's fonts, which the story player needs, loaded and given to the frame pump for as
/// long as they live.
class StoryFonts {
public:
    explicit StoryFonts(Kavra::Testing::FramePump& game) : bytes_(uirig_detail::FontBytes())
    {
        for (auto& font : fonts_) {
            font.SetRenderer(game.GetRenderer());
            EXPECT_TRUE(font.Load(bytes_.data(), static_cast<std::uint32_t>(bytes_.size())));
        }
        game.SetFonts(fonts_.data());
    }
    ~StoryFonts()
    {
        for (auto& font : fonts_)
            font.Unload();
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::array<Kavra::FontLib::CBmpFont, 3> fonts_;
};

// The last floor has an epilogue; the story player it plays on needs the game's fonts and a
// story picture bank, which this run is given.
class CDungeonLastFloorRun : public CDungeonRun {
protected:
    CDungeonLastFloorRun()
        : CDungeonRun({"DungeonDesc = { floor_count = 1 }",
                       FloorChunk(0, "", "epilogue_floors = Dungeon.get_floor_count()")},
                      "dungeon00.spk", {{"adventure.cat", kfapack::PackArchive({{"0", {'p', 'i', 'c'}}}, {})}})
    {
    }
    ~CDungeonLastFloorRun() override { run_.Release(); }

    StoryFonts fonts_{game_};
};

TEST_F(CDungeonLastFloorRun, TheNextFloorOfTheLastFloorClearsTheDungeonAndRecordsTheClear)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    run_.SetGameFlags(kNextFloor);
    ASSERT_TRUE(WalkUntil([&] { return run_.GetState() == CDungeon::kLeave && run_.GetStep() > 0; }));
    EXPECT_NE(run_.GetGameFlags() & kGameClear, 0u);
    EXPECT_EQ(run_.GetResult()->GetOutcome(), ResultScreen::GameClear);
    EXPECT_EQ(run_.GetResult()->GetRecord().Floor, 1);
    ASSERT_NE(run_.GetStory(), nullptr) << "the story player opened";
    EXPECT_EQ(Global(run_.GetScripts()->GetState(), "epilogue_floors"), 1) << "the floor's epilogue was played";
}

TEST_F(CDungeonLastFloorRun, AClearedRunBringsTheLeadersBelongingsHome)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    IItemImpl* carried = Double<PricedGoods>(40);
    ASSERT_NE(InventoryOf(*leader).Add(carried), nullptr);
    run_.SetGameFlags(kNextFloor);
    // A walk ends the floor, the result screen is confirmed, and the home is asked for.
    ASSERT_TRUE(WalkUntil([&] { return dungeonScenes_ > 0; }));
    EXPECT_EQ(game_.GetProgressData()->RunState.DungeonId, CDungeon::kHomeDungeon);
    const PartyCarryOver& record = PartyCarryOver::Instance();
    EXPECT_GE(record.Count, 1);
    EXPECT_EQ(record.Entries[0].StashedItems, std::vector<IItemImpl*>{carried}) << "kept for the home floor";
    EXPECT_EQ(carried->GetHolderKind(), eItemHolder::Aside);
}

TEST_F(CDungeonRun, TheActorsFlashTheDungeonsOwnScreenEffect)
{
    ASSERT_NE(StartPlaying(), nullptr);
    ASSERT_NE(run_.GetEffect(), nullptr);
    EXPECT_EQ(run_.GetObjects()->ActorKind().run.screenEffect, run_.GetEffect())
        << "the moves and cards that flash the screen reach the one the dungeon draws";
}

TEST_F(CDungeonRun, TheLeadersCautionIsQueuedAsAnAction)
{
    ASSERT_TRUE(StartFloor());
    CActor* leader = run_.GetLeader();
    ASSERT_NE(leader, nullptr);
    ASSERT_TRUE(leader->run && leader->run->actions);
    const std::size_t before = run_.GetActions()->QueuedCount();
    EXPECT_TRUE(leader->run->actions->caution(CCautionAction::kWarning)) << "the run fills the caution's slot";
    EXPECT_EQ(run_.GetActions()->QueuedCount(), before + 1);
}

TEST_F(CDungeonRun, TheStatusScriptsHaveADungeonTableOfTheirOwnBoundToTheRun)
{
    ASSERT_TRUE(StartFloor());
    ScriptManager* status = run_.GetObjects()->GetScriptManager();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(status->GetState(), run_.GetScripts()->GetState());
    const std::string script = "floors = Dungeon.get_floor_count()\nDungeon.set_global_flags(40, true)\n";
    ASSERT_TRUE(LuaRunChunk(status->GetState(), script.data(), script.size()));
    EXPECT_TRUE(game_.GetProgressData()->TestFlag(40)) << "the status script acted on the run's record";
    const std::string count = "floors = Dungeon.get_floor_count()\n";
    ASSERT_TRUE(LuaRunChunk(run_.GetScripts()->GetState(), count.data(), count.size()));
    EXPECT_GT(Global(status->GetState(), "floors"), 0);
    EXPECT_EQ(Global(status->GetState(), "floors"), Global(run_.GetScripts()->GetState(), "floors"))
        << "both tables answer for the same run";
}

class CDungeonHazeRun : public CDungeonRun {
protected:
    CDungeonHazeRun()
        : CDungeonRun({kDungeonChunk, FloorChunk(0, "Dungeon.play_dungeon_effect(0, 1)")}, "dungeon00.spk",
                      {{"poison_effect.cat", poisoneffect::BuildPoisonEffectBank({})}})
    {
    }
};

TEST_F(CDungeonHazeRun, AFloorScriptPlaysAHazeOfThePoisonBankOverTheWholeScreen)
{
    ASSERT_TRUE(StartFloor());
    CDungeonEffect& effect = *run_.GetEffect();
    EXPECT_EQ(effect.GetBank(), 0);
    EXPECT_EQ(effect.GetAnimation(), 1);
    EXPECT_EQ(game_.GetProgressData()->CurrentFloor.Counters[1], 2) << "kept for a resumed floor";
    // The sheet loads on the worker pool; the effect draws once it is there.
    Kavra::Testing::RecordingSpriteDrawer& drawer = game_.Drawer();
    ASSERT_TRUE(game_.RunUntil([&] {
        drawer.ClearRecords();
        effect.Draw(drawer);
        return !drawer.draws.empty();
    }));
    const Kavra::Testing::RecordedDraw draw = drawer.draws.back();
    const auto* sheet = dynamic_cast<const Kavra::Testing::FakeTexture*>(draw.texture);
    ASSERT_NE(sheet, nullptr);
    const std::vector<std::uint8_t> expected = poisoneffect::DrawSheet(1).EncodePng();
    EXPECT_EQ(sheet->bytes, std::string(expected.begin(), expected.end())) << "entry 1 of the bank";
    EXPECT_FLOAT_EQ((draw.source.right - draw.source.left) * draw.scaleX, 1280) << "a frame covers the screen";
    EXPECT_FLOAT_EQ((draw.source.bottom - draw.source.top) * draw.scaleY, 720);
}

TEST_F(CDungeonRun, TheMenusHideTheMinimapWhileOpenAndGiveItBackWhenTheyClose)
{
    ASSERT_TRUE(StartFloor());
    Minimap* minimap = run_.GetMap()->GetMinimap();
    ASSERT_NE(minimap, nullptr);
    ASSERT_TRUE(game_.Run(1));
    ASSERT_EQ(minimap->Visible, 1);
    run_.GetMenus()->ShowDialog(DialogWindow::Notice, "notice");
    ASSERT_TRUE(game_.Run(2));
    EXPECT_EQ(minimap->Visible, 0);
    run_.GetMenus()->CloseDialog();
    ASSERT_TRUE(game_.Run(2));
    EXPECT_EQ(minimap->Visible, 1);

    minimap->Visible = 0; // the player hid it: the menus keep it hidden
    ASSERT_TRUE(game_.Run(1));
    run_.GetMenus()->ShowDialog(DialogWindow::Notice, "notice");
    ASSERT_TRUE(game_.Run(1));
    run_.GetMenus()->CloseDialog();
    ASSERT_TRUE(game_.Run(2));
    EXPECT_EQ(minimap->Visible, 0);
}

// A run whose floors carry real items: the equipment, container and amulet tables are read,
// the registry and storage are the game's. Dungeon 0 has two plain floors; the home dungeon's
// stronghold floor builds its shop on the first block of floor cells it finds.
std::string StrongholdShopFloor()
{
    return "FloorDesc = { map_size = {48, 36}, player_point = {-1, -1}, wall_type = eCellType.Wall, floor_type = 2,"
           " shop_rate_table = {{0, 1}}, generator = { {eGenerateType.Standard, 1} },"
           " layers = { {priority = 12, visibility = true} } }\n"
           "function init()\n"
           "  for y = 1, 33 do for x = 1, 43 do\n"
           "    local free = true\n"
           "    for dy = 0, 2 do for dx = 0, 3 do\n"
           "      if Dungeon.get_cell_type(x + dx, y + dy) ~= eCellType.Floor then free = false end\n"
           "    end end\n"
           "    if free then shop_at = {x, y}; Dungeon.create_stronghold_shop(x, y); return end\n"
           "  end end\n"
           "end\nprologue = nil\nepilogue = nil\nisAchievedGoal = nil\n";
}

class CDungeonItemRun : public CDungeonRun {
protected:
    CDungeonItemRun()
        : CDungeonRun({kDungeonChunk, FloorChunk(0), FloorChunk(0)}, "dungeon00.spk",
                      {{"dungeon11.spk",
                        TestDataArchive::ScriptPack({"DungeonDesc = { floor_count = 1 }\nShopTable = { { item_count = {{9, 1}} } }",
                                                     StrongholdShopFloor()})}})
    {
        InstallItemLibrary();
        CreateStorageItemManager();
        registry_ = dynamic_cast<CDungeonItemManager*>(CreateDungeonItemManager());
        EXPECT_TRUE(RunDescChunk(kWeaponChunk, RankedLua(28, 3, 4)));
        EXPECT_TRUE(RunDescChunk(kShieldChunk, RankedLua(25, 20, 21)));
        EXPECT_TRUE(RunDescChunk(kAmuletChunk, kAmuletLua));
        EXPECT_TRUE(RunDescChunk(kSukimaChunk, kSukimaLua));
        game_.Frame().AddPart("home", [this](float dt) {
            if (homeRunning_)
                home_.Update(dt);
        });
    }
    ~CDungeonItemRun() override
    {
        homeRunning_ = false;
        home_.Release();
        run_.Release();
        PartyCarryOver::Reset();
        DeleteDungeonItemManager();
        DeleteStorageItemManager();
        FreeItemDescTables();
    }

    /// A new item put into the actor's inventory and worn when it is equipment.
    IItemImpl* Carry(CActor& actor, std::int32_t category, std::int32_t kind)
    {
        IItemImpl* item = InventoryOf(actor).Add(registry_->CreateItem(category, kind));
        if (category == Weapon)
            actor.EquipWeapon(item);
        else if (category == Shield)
            actor.EquipShield(item);
        else if (category == Amulet)
            actor.EquipAmulet(item);
        return item;
    }
    /// The run ends by the flags; true once the home dungeon is asked for.
    bool EndTheRun(std::uint32_t flags)
    {
        run_.SetGameFlags(flags);
        return WalkUntil([&] { return dungeonScenes_ > 0; });
    }
    /// The next run starts at home (the scene the settlement asked for) and plays its floor.
    CActor* StartHome()
    {
        run_.Release();
        running_ = false;
        if (!home_.Initialize(&game_))
            return nullptr;
        homeRunning_ = true;
        if (!game_.RunUntil([this] { return home_.GetState() == CDungeon::kFloorPlay; }))
            return nullptr;
        return home_.GetLeader();
    }

    CDungeonItemManager* registry_ = nullptr;
    CDungeon home_;
    bool homeRunning_ = false;
};

TEST_F(CDungeonItemRun, TheStairsChangeCarriedContainersAndTheKeptPartyStartsAfreshAndActs)
{
    struct Case {
        std::int32_t container;
        std::int32_t correction;
    };
    constexpr Case kCases[] = {{CSukimaImpl::StrengthenSukima, 1}, {CSukimaImpl::WeakenSukima, -1}};
    constexpr std::int32_t kStairType = 1;
    constexpr std::int32_t kExamineKey = 43; // the attack button, also the menus' confirm
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    std::vector<IItemImpl*> weapons;
    for (const Case& c : kCases) {
        auto* container = dynamic_cast<CSukimaImpl*>(registry_->CreateItem(Sukima, c.container));
        ASSERT_NE(container, nullptr);
        container->SetCapacity(2);
        weapons.push_back(container->Insert(registry_->CreateItem(Weapon, 0)));
        ASSERT_NE(weapons.back(), nullptr);
        ASSERT_NE(InventoryOf(*leader).Add(container), nullptr);
    }
    auto* partner = dynamic_cast<CActor*>(run_.GetMap()->AddPartnerOfType(58));
    ASSERT_NE(partner, nullptr);
    partner->status.SetMaxHpBase(50);
    partner->SetHp(50);
    // Both chose late on the floor before and remember its cells.
    for (CActor* kept : {leader, partner}) {
        IActorImpl* behaviour = kept->GetBehaviour();
        ASSERT_NE(behaviour, nullptr);
        behaviour->lastChoice = 900;
        behaviour->counterB = 9;
        behaviour->rememberedCells.push_back(run_.GetMap()->GetCell(kept->cell.x, kept->cell.y));
    }

    // The leader examines the stairs in front of it and answers the stair menu.
    const GridPoint ahead = kDirectionOffsets[static_cast<std::size_t>(leader->GetFacing() & 7)];
    CCell* front = run_.GetMap()->GetCell(leader->cell.x + ahead.x, leader->cell.y + ahead.y);
    ASSERT_NE(front, nullptr);
    auto stairs = std::make_unique<EventRecord>();
    stairs->type = kStairType;
    stairs->mode = kEventModeTalk;
    front->Event = std::move(stairs);
    game_.Keys().Hold(kExamineKey);
    ASSERT_TRUE(game_.RunUntil([&] { return run_.GetMenus()->IsMenuMode(); })) << "the stairs were examined";
    game_.Keys().Let(kExamineKey);
    ASSERT_TRUE(game_.Run(20));
    game_.Keys().Hold(kExamineKey);
    ASSERT_TRUE(game_.Run(2));
    game_.Keys().Let(kExamineKey);
    ASSERT_TRUE(game_.RunUntil([&] { return run_.GetState() == CDungeon::kFloorStart; }));
    PlayerDashing = true; // the floor ended during a room dash
    ASSERT_TRUE(game_.RunUntil([&] { return run_.GetState() == CDungeon::kFloorPlay && run_.GetStep() > 0; }));
    EXPECT_EQ(game_.GetProgressData()->RunState.FloorIndex, 1);
    EXPECT_FALSE(PlayerDashing) << "walks on the new floor are walked, not jumped";

    for (std::size_t i = 0; i < weapons.size(); ++i)
        EXPECT_EQ(weapons[i]->GetCorrection(), kCases[i].correction) << "container kind " << kCases[i].container;
    ASSERT_EQ(run_.GetMap()->PartnerCount, 1);
    EXPECT_EQ(run_.GetMap()->Partners[0], partner) << "the partner came down with the leader";
    EXPECT_FALSE(partner->HasFlags(kGameObjOffMap));
    for (CActor* kept : {leader, partner}) {
        const IActorImpl* behaviour = kept->GetBehaviour();
        EXPECT_EQ(behaviour->counterB, 5);
        EXPECT_TRUE(behaviour->rememberedCells.empty());
    }
    EXPECT_EQ(leader->GetBehaviour()->lastChoice, IActorImpl::kNoChoice);
    EXPECT_EQ(leader->GetBehaviour()->method, nullptr);
    // The new floor's turns: the partner decides again, its choice of the floor before is
    // forgotten (else no choice would be made until turn 900).
    const std::int32_t firstTurn = run_.GetTurns()->GetTurnNumber();
    ASSERT_TRUE(WalkUntil([&] { return run_.GetTurns()->GetTurnNumber() >= firstTurn + 3; }));
    const std::int32_t lastChoice = partner->GetBehaviour()->lastChoice;
    EXPECT_GE(lastChoice, firstTurn) << "the partner chose on the new floor";
    EXPECT_LE(lastChoice, run_.GetTurns()->GetTurnNumber());
    EXPECT_NE(partner->GetBehaviour()->method, nullptr);
}

TEST_F(CDungeonItemRun, AFallKeepsTheWornEquipmentForTheStrongholdShopAndThePartnersAmuletInStorage)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    IItemImpl* worn[] = {Carry(*leader, Weapon, 0), Carry(*leader, Shield, 0), Carry(*leader, Amulet, 0)};
    IItemImpl* spare = InventoryOf(*leader).Add(registry_->CreateItem(Shield, 1));
    CActor* partner = dynamic_cast<CActor*>(run_.GetMap()->AddPartnerOfType(58));
    ASSERT_NE(partner, nullptr);
    IItemImpl* special = Carry(*partner, Amulet, 28);
    ASSERT_EQ(partner->GetAmulet(), special);
    PartyCarryOver::Instance().Count = 1; // captured on the way in
    PartyCarryOver::Instance().TitleMenuFlag = 0;

    ASSERT_TRUE(EndTheRun(kGameOver));
    const PartyCarryOver& record = PartyCarryOver::Instance();
    EXPECT_EQ(record.KeptItems, std::vector<IItemImpl*>(std::begin(worn), std::end(worn)));
    for (const IItemImpl* item : worn) {
        EXPECT_EQ(item->GetHolderKind(), eItemHolder::Aside);
        EXPECT_FALSE(item->HasStatus(kItemEquipped)) << "taken off before it was set aside";
    }
    const auto& items = registry_->Items();
    EXPECT_EQ(std::find(items.begin(), items.end(), spare), items.end()) << "the rest is lost";
    ASSERT_NE(ItemStorage(), nullptr);
    const auto& amulets = ItemStorage()->PartnerAmulets();
    ASSERT_EQ(amulets.size(), 1u);
    EXPECT_EQ(amulets[0].second, special) << "kept for the partner";
    EXPECT_EQ(record.Count, 0) << "nothing comes home to be put back on";
    EXPECT_EQ(record.TitleMenuFlag, 1);

    // The next run's stronghold shop sells them back, and nothing lies free.
    CActor* homeLeader = StartHome();
    ASSERT_NE(homeLeader, nullptr);
    EXPECT_TRUE(record.KeptItems.empty());
    EXPECT_EQ(InventoryOf(*homeLeader).Count(), 0);
    for (const IItemImpl* item : worn) {
        EXPECT_EQ(item->GetHolderKind(), eItemHolder::Floor);
        EXPECT_TRUE(item->IsUnpaid()) << "for sale, not free";
    }
    lua_getfield(home_.GetScripts()->GetState(), LUA_GLOBALSINDEX, "shop_at");
    EXPECT_TRUE(lua_istable(home_.GetScripts()->GetState(), -1)) << "the floor had room for the shop";
    lua_pop(home_.GetScripts()->GetState(), 1);
}

TEST_F(CDungeonItemRun, AClearBringsTheWornEquipmentHomeInTheInventory)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    IItemImpl* weapon = Carry(*leader, Weapon, 0);
    IItemImpl* spare = InventoryOf(*leader).Add(registry_->CreateItem(Shield, 1));
    ASSERT_NE(spare, nullptr);
    // The last floor's stairs clear the dungeon.
    run_.SetGameFlags(kNextFloor);
    ASSERT_TRUE(WalkUntil([&] { return run_.GetState() == CDungeon::kFloorPlay && run_.GetStep() > 0 &&
                                       game_.GetProgressData()->RunState.FloorIndex == 1; }));
    ASSERT_TRUE(EndTheRun(kNextFloor));
    EXPECT_NE(run_.GetGameFlags() & kGameClear, 0u);
    CActor* homeLeader = StartHome();
    ASSERT_NE(homeLeader, nullptr);
    EXPECT_GE(InventoryOf(*homeLeader).IndexOf(weapon), 0) << "the worn weapon comes home, taken off";
    EXPECT_GE(InventoryOf(*homeLeader).IndexOf(spare), 0);
    EXPECT_FALSE(weapon->HasStatus(kItemEquipped));
    EXPECT_TRUE(PartyCarryOver::Instance().KeptItems.empty()) << "nothing to buy back";
    EXPECT_FALSE(weapon->IsUnpaid());
}

TEST_F(CDungeonItemRun, AChangeOfKindTakesTheOldKindsBelongings)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    auto* enemy = dynamic_cast<CActor*>(run_.GetMap()->SpawnActor(CShop::kGuardType, kActorEnemy, 0, 1, {-1, -1}, 0));
    ASSERT_NE(enemy, nullptr);
    IItemImpl* old = Carry(*enemy, Weapon, 0);
    ASSERT_EQ(enemy->GetWeapon(), old);
    enemy->SetActorType(CShop::kShopkeeperType, true);
    EXPECT_EQ(enemy->GetWeapon(), nullptr);
    EXPECT_EQ(InventoryOf(*enemy).IndexOf(old), -1);
    const auto& items = registry_->Items();
    EXPECT_EQ(std::find(items.begin(), items.end(), old), items.end());
}

TEST_F(CDungeonItemRun, AFloorWithoutAShopOwesItNothing)
{
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    const CCell* under = run_.GetMap()->GetCell(leader->cell.x, leader->cell.y);
    ASSERT_NE(under, nullptr);
    run_.GetMap()->GetPopulationHost()->BindShopRoom(under->Room);
    ASSERT_TRUE(run_.GetShop()->HasShop());
    run_.SetGameFlags(kNextFloor);
    ASSERT_TRUE(WalkUntil([&] { return run_.GetState() == CDungeon::kFloorPlay && run_.GetStep() > 0 &&
                                       game_.GetProgressData()->RunState.FloorIndex == 1; }));
    EXPECT_FALSE(run_.GetShop()->HasShop()) << "the shop stayed on its floor";
    run_.GetMap()->Host().AddShopDebt(120);
    EXPECT_FALSE(run_.CheckThief()) << "a debt here raises no alarm";
    EXPECT_EQ(run_.DungeonStateFlags() & CShop::kThiefFlag, 0);
}

TEST_F(CDungeonItemRun, SuspendingSetsTheTitlesMenuFlag)
{
    ASSERT_NE(StartPlaying(), nullptr);
    PartyCarryOver::Instance().TitleMenuFlag = 0;
    run_.SetGameFlags(kSuspend);
    ASSERT_TRUE(WalkUntil([&] { return titleScenes_ > 0; }));
    EXPECT_EQ(PartyCarryOver::Instance().TitleMenuFlag, 1) << "the title opens at its menu";
}

TEST_F(CDungeonItemRun, TheBarredKindAndTheHoldValueAreTheProgressRecords)
{
    GameProgressData& progress = *game_.GetProgressData();
    progress.RunState.RunWord = 7;
    ASSERT_NE(StartPlaying(), nullptr);
    EXPECT_EQ(run_.GetMap()->Host().BarredEnemyType(), 7);
    EXPECT_EQ(run_.GetMap()->SpawnEnemyAt(7, 0, 1, {-1, -1}), nullptr) << "the barred kind is not spawned";
    progress.Reserved[0] = 1; // the hold value's low byte
    EXPECT_EQ(run_.GetMap()->GetPopulationHost()->StrongholdHold(), 1);
}

class CDungeonHiddenItemsRun : public CDungeonRun {
protected:
    CDungeonHiddenItemsRun()
        : CDungeonRun({"DungeonDesc = { floor_count = 2, unidentified_item = true }", FloorChunk(0), FloorChunk(0)})
    {
        InstallItemLibrary();
        registry_ = dynamic_cast<CDungeonItemManager*>(CreateDungeonItemManager());
        EXPECT_TRUE(RunDescChunk(kWeaponChunk, RankedLua(28, 3, 4)));
    }
    ~CDungeonHiddenItemsRun() override
    {
        run_.Release();
        DeleteDungeonItemManager();
        FreeItemDescTables();
    }
    CDungeonItemManager* registry_ = nullptr;
};

TEST_F(CDungeonHiddenItemsRun, ALaterFloorOfAHiddenItemDungeonHidesNewItemsInANewProgram)
{
    ASSERT_NE(registry_, nullptr);
    registry_->SetNewItemsHidden(false); // as a program that continues the run starts
    game_.GetProgressData()->RunState.FloorIndex = 1; // no run start to hide them again
    ASSERT_TRUE(StartFloor());
    EXPECT_TRUE(registry_->CreateItem(Weapon, 0)->IsUnidentified()) << "its +N stays unknown";
}

// A floor whose prologue shows a background: the story scene over the floor, while the screen
// mode changes (the device is lost and reset), as Alt+Enter or the story settings do.
class CDungeonStoryRun : public CDungeonRun {
protected:
    CDungeonStoryRun()
        : CDungeonRun({"DungeonDesc = { floor_count = 1 }",
                       "FloorDesc = { map_size = {48, 36}, player_point = {-1, -1}, wall_type = eCellType.Wall,"
                       " floor_type = 0, generator = { {eGenerateType.Standard, 1} },"
                       " layers = { {priority = 12, visibility = true} } }\n"
                       "function init() end\n"
                       "function prologue() AdvSys.regist_background(0); AdvSys.msg('x', nil, 0); coroutine.yield() end\n"
                       "epilogue = nil\nisAchievedGoal = nil\n"},
                      "dungeon00.spk", {{"adventure.cat", kfapack::PackArchive({{"0", {'b', 'g'}}}, {})}})
    {
    }
    ~CDungeonStoryRun() override { run_.Release(); }
    /// Whether a frame of the run draws the background picture (entry 0).
    bool DrawsTheBackground()
    {
        const auto& draws = DrawFrame();
        return std::any_of(draws.begin(), draws.end(), [](const Kavra::Testing::RecordedDraw& draw) {
            const auto* picture = dynamic_cast<const Kavra::Testing::FakeTexture*>(draw.texture);
            return picture && picture->bytes == "bg";
        });
    }

    StoryFonts fonts_{game_};
};

TEST_F(CDungeonStoryRun, AStoryOverTheFloorDrawsItsPicturesAgainAfterTheScreenModeChanges)
{
    ASSERT_TRUE(StartFloor());
    ASSERT_TRUE(game_.RunUntil([&] { return DrawsTheBackground(); })) << "the prologue's background shows";
    run_.OnLostDevice();
    EXPECT_TRUE(AdvTextureStreamer::Instance().IsPaused());
    run_.OnResetDevice();
    EXPECT_FALSE(AdvTextureStreamer::Instance().IsPaused()) << "the pictures load again";
    EXPECT_TRUE(game_.RunUntil([&] { return DrawsTheBackground(); }));
}

// The run's message log drawn with the game's fonts, whose every letter advances
// UiRig::kAdvance: the run sets the log's letter spacing.
class CDungeonLogRun : public CDungeonRun {
protected:
    ~CDungeonLogRun() override { run_.Release(); }

    StoryFonts fonts_{game_};
};

TEST_F(CDungeonLogRun, TheLogsLettersStandApartByTheRunsLetterSpacing)
{
    constexpr float kRunsLetterSpacing = 3;
    const std::string line = "wxyz";
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    ASSERT_TRUE(leader->run && leader->run->messages);
    leader->run->messages->AddMessage(line, 0);
    ASSERT_TRUE(game_.Run(30));
    // Glyph c lies at page x = kGlyphStep * c: the draws of the line's letters, in order.
    std::vector<float> lefts;
    for (const Kavra::Testing::RecordedDraw& draw : DrawFrame())
        if (lefts.size() < line.size() && draw.source.left == uirig_detail::kGlyphStep * line[lefts.size()])
            lefts.push_back(draw.destination.left);
    ASSERT_EQ(lefts.size(), line.size()) << "the line is drawn";
    for (std::size_t i = 1; i < lefts.size(); ++i)
        EXPECT_FLOAT_EQ(lefts[i] - lefts[i - 1], UiRig::kAdvance + kRunsLetterSpacing) << "letter " << i;
}

// The traps that give a condition or a blow, each laid beside the leader on a floor where
// every trap springs, and walked onto by the player through the run's turn loop.
struct SteppedTrap {
    std::int16_t kind;
    std::optional<eConditionType> condition; // none: the falling bucket's blow
};

class CDungeonSteppedTrap : public CDungeonItemRun, public testing::WithParamInterface<SteppedTrap> {
protected:
    ~CDungeonSteppedTrap() override { run_.Release(); }

    /// The lines of the run's log that hold `part`.
    int LogLinesHolding(const std::string& part) const
    {
        const RichTextBuffer* log = run_.GetMessages() ? run_.GetMessages()->Buffer() : nullptr;
        int found = 0;
        for (std::int32_t offset = 0; log && offset < log->GetCount(); ++offset) {
            const RichTextLine* line = log->GetLine(offset);
            std::string text;
            for (std::size_t run = 0; line && run < line->runs.InUse(); ++run)
                text += line->runs.At(run).text;
            found += text.find(part) != std::string::npos ? 1 : 0;
        }
        return found;
    }

    StoryFonts fonts_{game_}; // the log keeps its lines
};

TEST_P(CDungeonSteppedTrap, TheLeaderWalkingOntoItIsCaughtOnce)
{
    constexpr std::int32_t kFixedMap = 1, kHp = 50;
    // The arrow keys' default codes and the step each walks.
    constexpr std::pair<GridPoint, int> kArrows[] = {{{0, -1}, 120}, {{1, 0}, 123}, {{0, 1}, 125}, {{-1, 0}, 122}};
    CActor* leader = StartPlaying();
    ASSERT_NE(leader, nullptr);
    CDungeonMap& map = *run_.GetMap();
    map.MapKind = kFixedMap;
    GridPoint trapCell{-1, -1};
    int arrow = 0;
    for (const auto& [step, key] : kArrows) {
        const CCell* cell = map.GetCell(leader->cell.x + step.x, leader->cell.y + step.y);
        if (trapCell.x < 0 && cell && map.CanEnterCell(cell, leader, false) && !cell->Occupant(kGameObjItem)) {
            trapCell = {cell->X, cell->Y};
            arrow = key;
        }
    }
    ASSERT_GE(trapCell.x, 0) << "a free cell beside the leader";
    ASSERT_NE(map.PlaceItem(registry_->CreateItem(Trap, GetParam().kind), trapCell, 0), nullptr);

    const auto caught = [&] {
        return GetParam().condition ? leader->conditions.IsActive(*GetParam().condition) : leader->status.hp < kHp;
    };
    bool arrived = false;
    for (int frame = 0; frame < 1200 && !caught(); ++frame) {
        arrived = arrived || leader->cell == trapCell;
        if (arrived)
            game_.Keys().Let(arrow);
        else
            game_.Keys().Hold(arrow);
        ASSERT_TRUE(game_.Run(1));
    }
    ASSERT_TRUE(caught()) << "the trap under the leader never sprang";
    ASSERT_TRUE(game_.Run(120));
    EXPECT_EQ(leader->cell, trapCell);
    EXPECT_EQ(LogLinesHolding("かかった"), 1) << "sprung once";
    if (!GetParam().condition) {
        EXPECT_GE(leader->status.hp, kHp - 10) << "one blow of five to ten";
    }
}

INSTANTIATE_TEST_SUITE_P(HallucinationSlownessDrinkAndFalling, CDungeonSteppedTrap,
                         testing::Values(SteppedTrap{CTrapImpl::Confusion, Trip}, SteppedTrap{CTrapImpl::Slow, Slow},
                                         SteppedTrap{CTrapImpl::Drunken, Drunk},
                                         SteppedTrap{CTrapImpl::Falling, std::nullopt}));

} // namespace
