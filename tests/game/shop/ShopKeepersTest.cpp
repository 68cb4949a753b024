// The shop's keepers: who stands where for each entrance or the stairs, where they go while a
// bill is open, what loading gathers again, and how the alarm turns keepers and enemies.

#include "app/AdvVoiceNames.h"
#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/plain/Guard.h"
#include "characters/plain/Rinnosuke.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/MapTypes.h"
#include "game/actions/CActionManager.h"
#include "game/attacks/AttackFloor.h"
#include "game/shop/CShop.h"
#include "items/IItemImpl.h"
#include "support/RecordingCutInPlayer.h"
#include "support/RecordingFloorRunState.h"
#include "support/RecordingSound.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Follows the shop's keepers from their placing to the alarm, with real actors on a drawn floor.
// AddKeeper puts a keeper beside an entrance or the stairs, and CheckThief then looks at the bill
// and the leader's place: an open bill inside the shop sends keepers to their door posts, while
// leaving with it raises the alarm. Paying sends them back. Keepers learn of the bill through the
// run state, which asks the same shop, so the two cannot disagree. Other tests save and load a
// keeper and gather the keepers again after the floor is resumed.
class ShopKeepersTestGoods final : public IItemImpl {
public:
    explicit ShopKeepersTestGoods(std::int32_t price) : price_(price) {}
    const char* GetName() const override { return "goods"; }
    const char* GetReading() const override { return ""; }
    const char* GetDescription() const override { return ""; }
    std::int32_t GetBuyPrice() const override { return price_; }
    std::int32_t GetSellPrice() const override { return price_ / 2; }

private:
    std::int32_t price_;
};

// A shop room with an entrance on its left and one below, and a corridor outside.
class ShopKeepers : public AttackFloor {
protected:
    std::vector<std::string> Picture() const override
    {
        // Columns count from 0 on the left and rows from 0 at the top. The room's inside spans (2,
        // 1) to (6, 4), with entrances at (1, 3), (7, 3) and (4, 5). The right one opens on the
        // corridor cells (8, 3) and (9, 3), where tests put a leader who has left the shop.
        return {
            "HHHHHHHHHHH",
            "H#.....#HHH",
            "H#.....#HHH",
            "HE.....E++H",
            "H#.....#HHH",
            "H###E###HHH",
            "HHHH+HHHHHH",
        };
    }
    void SetUp() override
    {
        AttackFloor::SetUp();
        // With these two set, actors the host is asked for are real ones made by the manager, so
        // guards that arrive have a type, level and category to check.
        host.Objects = &manager;
        host.RealActors = true;
        Run().random = &setupRandom; // only the alarm's own draws are scripted
        ASSERT_TRUE(sound.Open());
        queue.SetMap(&map);
        shopRoom = map.GetRoomIndexAt(3, 2);
        // The kind marks the room as a shop for the thief check; binding the shop to the room is a
        // separate step.
        map.GetRoom(shopRoom)->Kind = eRoomType::Shop;
        shop.BindRoom(shopRoom);
        // Set here and not where bill is declared, because the shop is constructed after it.
        bill.shop = &shop;
        Run().floorRun = &bill;
    }
    void TearDown() override
    {
        queue.ClearAll();
        AttackFloor::TearDown();
    }
    /// A new actor of the category on a cell.
    CActor& Put(std::int32_t category, GridPoint at)
    {
        // The fourth argument is the actor type, so these actors have type 0; a test that needs a
        // guard or shopkeeper passes the type itself.
        CActor* actor = manager.CreateActor(1, 0, category, 0, 0);
        map.PutObject(at.x, at.y, actor);
        return *actor;
    }
    CActor& Leader(GridPoint at)
    {
        CActor& leader = Put(kActorPlayer, at);
        map.Leader = &leader;
        return leader;
    }
    static CActor& ActorOf(Guard* keeper) { return keeper->Owner(); }
    void Carry(std::int32_t price)
    {
        owned.push_back(std::make_unique<ShopKeepersTestGoods>(price));
        // Registered and marked unpaid, the item goes on the bill at its full price, because this
        // shop's carried callback accepts every item.
        owned.back()->SetUnpaid();
        registered.push_back(owned.back().get());
    }

    std::int32_t shopRoom = -1;
    std::int32_t shopDebt = 0;
    std::uint8_t dungeonFlags = 0;
    std::int16_t music = -1;
    std::vector<std::unique_ptr<ShopKeepersTestGoods>> owned;
    std::vector<IItemImpl*> registered;
    CActionManager queue;
    RecordingCutInPlayer cutIns;
    // The alarm draws from its own generator, so the scripted values cannot be used up by floor
    // setup or actor creation.
    ScriptedRandom alarmRandom;
    RecordingSound sound;
    // The keepers read the party's bill from the run, which is the shop's.
    struct ShopBill : RecordingFloorRunState {
        // Must be set before anything asks for the total, since ShopUnpaidTotal follows it without
        // a check.
        const CShop* shop = nullptr;
        std::int32_t ShopUnpaidTotal() const override { return shop->UnpaidTotal(); }
    } bill;
    // There is no lookup for lying goods, so these tests owe through Carry or shopDebt. The last
    // alarm field is null, which bars no actor type.
    CShop shop{map,
               ShopAccount{&purse, &shopDebt, [this]() -> const std::vector<IItemImpl*>& { return registered; }, {},
                           [](const IItemImpl*) { return true; }},
               ShopAlarm{&dungeonFlags, &music, &sound.manager, &queue, &cutIns, &alarmRandom, nullptr}};
};

// The left entrance (1, 3) gives home (2, 3) and post (2, 2); the one below, (4, 5), gives home
// (4, 4) and post (3, 4). Index 0 becomes the shopkeeper and the next index a plain guard. Facings
// count clockwise in eighths from north, so 2 is east and 4 is south.
TEST_F(ShopKeepers, OneKeeperPerEntranceTheFirstTheShopkeeperEachAtItsPostFacingHome)
{
    Leader({9, 3});
    shop.AddKeeper(0, {1, 3}); // the left entrance
    shop.AddKeeper(1, {4, 5}); // the one below
    ASSERT_EQ(shop.Keepers().size(), 2u);

    Guard* shopkeeper = shop.Keepers()[0];
    EXPECT_NE(dynamic_cast<Rinnosuke*>(shopkeeper), nullptr);
    EXPECT_EQ(ActorOf(shopkeeper).status.type, CShop::kShopkeeperType);
    EXPECT_EQ(ActorOf(shopkeeper).status.category, kActorNonPlayer);
    EXPECT_EQ(ActorOf(shopkeeper).cell, (GridPoint{2, 2}));
    EXPECT_EQ(shopkeeper->DoorPost(), (GridPoint{2, 3}));
    EXPECT_EQ(shopkeeper->CurrentPost(), (GridPoint{2, 2}));
    EXPECT_EQ(ActorOf(shopkeeper).GetFacing(), 4); // toward its home, south
    // The animation row follows the facing: the first facing row plus 4 for south.
    EXPECT_EQ(ActorOf(shopkeeper).currentAnim, Rinnosuke::kFacingRows + 4);
    EXPECT_TRUE(shopkeeper->IsShopBound());

    Guard* guard = shop.Keepers()[1];
    // The shopkeeper's behaviour derives from Guard, so the cast must fail here to show that the
    // second keeper is only a guard.
    EXPECT_EQ(dynamic_cast<Rinnosuke*>(guard), nullptr);
    EXPECT_EQ(ActorOf(guard).status.type, CShop::kGuardType);
    EXPECT_EQ(ActorOf(guard).cell, (GridPoint{3, 4}));
    EXPECT_EQ(ActorOf(guard).GetFacing(), 2); // home (4, 4) lies east
}

TEST_F(ShopKeepers, TheStairsGetTheShopkeeperNorthOfThemWithTheAlternateSouth)
{
    Leader({9, 3});
    shop.AddKeeper(0, {4, 2}); // the stairs inside the room
    ASSERT_EQ(shop.Keepers().size(), 1u);
    Guard* keeper = shop.Keepers()[0];
    EXPECT_NE(dynamic_cast<Rinnosuke*>(keeper), nullptr);
    EXPECT_EQ(ActorOf(keeper).cell, (GridPoint{4, 1}));
    EXPECT_EQ(keeper->UsualPost(), (GridPoint{4, 1}));
    EXPECT_EQ(keeper->AlternatePost(), (GridPoint{4, 3}));
}

// A keeper tries its post, then its alternate, then a free cell near the post. First (2, 2) is
// taken, so the keeper stands at (2, 4), and that becomes its current post too.
TEST_F(ShopKeepers, AKeeperWhosePostIsTakenStandsAtTheAlternateOrNearItsPost)
{
    Leader({9, 3});
    Put(kActorEnemy, {2, 2}); // on the first post
    shop.AddKeeper(0, {1, 3});
    ASSERT_EQ(shop.Keepers().size(), 1u);
    EXPECT_EQ(ActorOf(shop.Keepers()[0]).cell, (GridPoint{2, 4}));
    EXPECT_EQ(shop.Keepers()[0]->CurrentPost(), (GridPoint{2, 4}));

    Put(kActorEnemy, {4, 1}); // the second keeper's post, north-east of the stairs
    Put(kActorEnemy, {2, 3}); // and its alternate, south-west
    // Index 1 at an inside cell uses the diagonal: from (3, 2) the post is (4, 1) and the
    // alternate (2, 3). Both are occupied, which forces the search for a cell nearby.
    shop.AddKeeper(1, {3, 2});
    ASSERT_EQ(shop.Keepers().size(), 2u);
    const GridPoint at = ActorOf(shop.Keepers()[1]).cell;
    // A distance of 1 summed over both axes means the keeper stands directly above, below, left or
    // right of the post, not diagonally.
    EXPECT_EQ(std::abs(at.x - 4) + std::abs(at.y - 1), 1) << at.x << "," << at.y; // beside its post
}

// CheckThief does more than look for a thief: with the leader inside it returns false but also
// moves the keepers' current posts, to the door when something is owed and back when nothing is.
// Carried goods and plain debt count alike. It is the assigned post that is checked here, not the
// cell the actor stands on.
TEST_F(ShopKeepers, AnOpenBillSendsKeepersToTheDoorAndSettlingItSendsThemBack)
{
    CActor& leader = Leader({4, 2});
    shop.AddKeeper(0, {1, 3});
    shop.AddKeeper(1, {4, 5});
    Guard* first = shop.Keepers()[0];
    Guard* second = shop.Keepers()[1];

    Carry(300); // picked up goods
    EXPECT_FALSE(shop.CheckThief(&leader)); // still inside
    EXPECT_EQ(first->CurrentPost(), first->DoorPost());
    EXPECT_EQ(second->CurrentPost(), second->DoorPost());

    registered.clear(); // dropped them back
    EXPECT_FALSE(shop.CheckThief(&leader));
    EXPECT_EQ(first->CurrentPost(), first->UsualPost());
    EXPECT_EQ(second->CurrentPost(), second->UsualPost());

    shopDebt = 300; // goods eaten in the shop
    purse = 500;
    shop.CheckThief(&leader);
    EXPECT_EQ(first->CurrentPost(), first->DoorPost());
    // Paying sends the keepers back by itself, with no further CheckThief: 500 covers the 300
    // owed.
    ASSERT_TRUE(shop.Pay(&leader));
    EXPECT_EQ(first->CurrentPost(), first->UsualPost());
}

TEST_F(ShopKeepers, AKeeperThatGoesAwayLeavesTheList)
{
    Leader({9, 3});
    shop.AddKeeper(0, {1, 3});
    shop.AddKeeper(1, {4, 5});
    Guard* guard = shop.Keepers()[1];
    // A change of type replaces what the actor is, so the shop must drop the keeper without being
    // told. Otherwise the list would still point to a guard that is no longer there.
    ActorOf(guard).SetActorType(5, true); // a card turned it into someone else
    ASSERT_EQ(shop.Keepers().size(), 1u);
    shop.RemoveKeeper(shop.Keepers()[0]);
    EXPECT_TRUE(shop.Keepers().empty());
}

// The place in the list picks the direction around (4, 2): keeper 0 gets north and south, keeper 1
// north-east (5, 1) and south-west (3, 3). The alternate is the post mirrored through the stairs.
TEST_F(ShopKeepers, RepositioningPostsEveryKeeperAroundTheStairs)
{
    Leader({9, 3});
    shop.AddKeeper(0, {1, 3});
    shop.AddKeeper(1, {4, 5});
    shop.RepositionKeepers(shopRoom, {4, 2});
    EXPECT_EQ(shop.Keepers()[0]->UsualPost(), (GridPoint{4, 1}));
    EXPECT_EQ(shop.Keepers()[0]->AlternatePost(), (GridPoint{4, 3}));
    EXPECT_EQ(shop.Keepers()[1]->UsualPost(), (GridPoint{5, 1}));
    EXPECT_EQ(shop.Keepers()[1]->AlternatePost(), (GridPoint{3, 3}));
    // The current post changes together with the usual one, so the keeper does not go on heading
    // for its old place by the entrance.
    EXPECT_EQ(shop.Keepers()[1]->CurrentPost(), (GridPoint{5, 1}));
}

TEST_F(ShopKeepers, ASavedKeeperKeepsItsPostsAndFindsOnlyAnActorAgain)
{
    CActor& leader = Leader({9, 3});
    shop.AddKeeper(0, {1, 3});
    Guard* keeper = shop.Keepers()[0];
    // Gives the keeper a target before saving, so that the record holds the leader's id.
    keeper->BecomeHostile(&leader);
    Serializer out;
    keeper->Save(out);

    struct Case {
        std::int32_t retarget; // -1: keep the leader's id
        bool found;
    };
    for (const Case c : {Case{-1, true}, Case{9999, false}}) {
        // Each pass works on its own copy, so the changed id of one case cannot reach another.
        std::vector<std::uint8_t> bytes = out.Bytes;
        if (c.retarget >= 0) {
            // The id leads the keeper's 28 bytes; point it at nothing of the floor.
            const std::size_t at = bytes.size() - Guard::kRecordBytes;
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<std::uint8_t>(c.retarget >> (8 * i));
        }
        // The loading actor needs the shopkeeper's type for its behaviour to be a Guard, which the
        // cast below relies on.
        CActor& copy = *manager.CreateActor(1, 1, kActorNonPlayer, CShop::kShopkeeperType, 0);
        map.PutObject(5, 1, &copy);
        auto* loaded = dynamic_cast<Guard*>(copy.GetBehaviour());
        ASSERT_NE(loaded, nullptr);
        Deserializer in;
        in.Bytes = bytes;
        loaded->Load(in);
        ASSERT_FALSE(in.Failed());
        EXPECT_EQ(loaded->DoorPost(), keeper->DoorPost());
        EXPECT_EQ(loaded->UsualPost(), keeper->UsualPost());
        EXPECT_EQ(loaded->AlternatePost(), keeper->AlternatePost());
        EXPECT_TRUE(loaded->IsShopBound());
        // Loading and finding the target are two steps: the record holds only an id, and the actor
        // it names has to be on the floor before the id can be turned into a pointer.
        loaded->ResolveTarget();
        EXPECT_EQ(loaded->PursuedActor(), c.found ? &leader : nullptr);
        if (!c.found) { // a target it cannot find again leaves it as it stood
            EXPECT_EQ(copy.GetFacing(), 4);
        }
        // Frees (5, 1) for the copy made in the next pass.
        map.RemoveObject(&copy);
    }
}

// Two actors are there as decoys: a common enemy, and a guard that was never given a home by a
// shop. Rebind must pass over both and return the two keepers in their old order.
TEST_F(ShopKeepers, RebindingGathersTheKeepersOrOnAThiefsFloorOnlyGuardsTheSpawns)
{
    Leader({9, 3});
    shop.AddKeeper(0, {1, 3});
    shop.AddKeeper(1, {4, 5});
    Put(kActorEnemy, {5, 1});
    CActor& stray = *manager.CreateActor(1, 1, kActorEnemy, CShop::kGuardType, 0); // a guard with no home
    map.PutObject(6, 1, &stray);
    // Copied before unbinding, so the comparison does not depend on what BindRoom(-1) does to the
    // first shop's list.
    const std::vector<Guard*> before = shop.Keepers();
    shop.BindRoom(-1); // the floor was left

    // A second shop stands in for the one built after loading. It has no account and only the
    // dungeon flags of the alarm, which is all that gathering needs.
    CShop resumed{map, ShopAccount{}, ShopAlarm{&dungeonFlags}};
    resumed.Rebind(shopRoom);
    EXPECT_EQ(resumed.Keepers(), before);

    // On a thief's floor the same call leaves the keeper list empty and replaces the enemy table
    // with a single guard row.
    dungeonFlags = CShop::kThiefFlag;
    description.Floor.Enemies = {FloorEnemyRow{33, 2, 4, -1, -1, 0, 50, 0}};
    resumed.Rebind(shopRoom);
    EXPECT_TRUE(resumed.Keepers().empty());
    ASSERT_EQ(description.Floor.Enemies.size(), 1u);
    EXPECT_EQ(description.Floor.Enemies[0].ActorType, CShop::kGuardType);
    // The row made on rebinding has level 0, whereas guards that arrive with the alarm itself have
    // level 1.
    EXPECT_EQ(description.Floor.Enemies[0].Level, 0);
}

// The alarm treats three groups differently. Keepers become hostile and quick but keep their type;
// enemies already on the floor turn into guards where they stand; new guards are added on top. The
// party's partner is untouched.
TEST_F(ShopKeepers, TheAlarmTurnsKeepersOnTheThiefAndEnemiesIntoLevelOneGuards)
{
    CActor& leader = Leader({9, 3});
    shop.AddKeeper(0, {1, 3});
    CActor& enemy = Put(kActorEnemy, {5, 1});
    enemy.status.level = 12;
    enemy.status.rank = 4;
    enemy.statusDef.rankCount = 1; // no ranks beyond the first: rank 0, never -1
    // Gives the enemy something to carry, so the test can see that the item is discarded when its
    // owner changes kind.
    IItemImpl* carried = Held(enemy, 0);
    CActor& partner = Put(kActorFriend, {8, 3});
    Carry(300);

    // Six is the least the alarm can draw, and the actor count must grow by just that many.
    alarmRandom.QueueRange(6, 10, 6);
    alarmRandom.Queue({0}); // the alarm voice
    // Guards arriving in the player's sight leave at once, which would upset the count, so the
    // player looks elsewhere.
    LookAway();
    const std::size_t before = host.Actors().size();
    ASSERT_TRUE(shop.CheckThief(&leader));

    Guard* keeper = shop.Keepers()[0];
    EXPECT_EQ(keeper->PursuedActor(), nullptr) << "hostile against the whole party";
    // Hostility moves the keeper from the non-player category to the enemies, while its type still
    // marks it as the shopkeeper.
    EXPECT_EQ(ActorOf(keeper).status.category, kActorEnemy);
    EXPECT_TRUE(ActorOf(keeper).conditions.IsActive(Quick));
    EXPECT_EQ(ActorOf(keeper).status.type, CShop::kShopkeeperType);

    EXPECT_EQ(enemy.status.type, CShop::kGuardType);
    EXPECT_EQ(enemy.status.level, 1);
    EXPECT_EQ(enemy.status.rank, 0);
    EXPECT_EQ(enemy.cell, (GridPoint{5, 1}));
    EXPECT_NE(dynamic_cast<Guard*>(enemy.GetBehaviour()), nullptr);
    EXPECT_TRUE(std::any_of(items.Discarded.begin(), items.Discarded.end(),
                            [&](const auto& discarded) { return discarded.first == carried; }))
        << "the change of kind destroyed what it carried";
    EXPECT_EQ(partner.status.type, 0); // the party is left alone

    // Six guards arrive; each is a level-1 enemy guard.
    const std::vector<IGameObj*> actors = host.Actors();
    // Converted enemies were already counted before the alarm, so only arrivals add to the list,
    // and they come at its end, from index before onward.
    ASSERT_EQ(actors.size(), before + 6);
    for (std::size_t i = before; i < actors.size(); ++i) {
        auto* guard = dynamic_cast<CActor*>(actors[i]);
        ASSERT_NE(guard, nullptr);
        EXPECT_EQ(guard->status.type, CShop::kGuardType);
        EXPECT_EQ(guard->status.category, kActorEnemy);
        EXPECT_EQ(guard->status.level, 1);
    }
    EXPECT_EQ(music, CShop::kAlarmMusic);
    // The music, then the first alarm voice.
    EXPECT_EQ(sound.Started(), (std::vector<std::int32_t>{CShop::kAlarmMusic, AdvVoiceNames::IdOf("Rinnosuke_voice_Event_008")}));
    EXPECT_EQ(cutIns.played, (std::vector<std::int32_t>{CShop::kAlarmCutIn}));
}

// Turning into a guard takes away the ability to stand in water, so an enemy caught on a water
// cell would be left where it may not stand. The alarm warps that one away; the walker on dry
// floor is there to show that nobody else is moved.
TEST_F(ShopKeepers, AnEnemyThatSwamTurnedIntoAGuardLeavesTheWaterByAWarp)
{
    CActor& leader = Leader({9, 3});
    map.GetCell(5, 1)->Type = eCellType::Water;
    CActor& swimmer = Put(kActorEnemy, {5, 1});
    // Lets the enemy stand in water before the alarm; the check further down shows that the change
    // of kind resets it.
    swimmer.passability[TerrainWater] = 1;
    CActor& walker = Put(kActorEnemy, {3, 2});
    std::vector<std::pair<IGameObj*, GridPoint>> warps;
    // Only records the request and reports success, without moving the actor, so the test judges
    // the destination and not the actor's cell.
    actions.warp.Set([&](IGameObj* who, GridPoint to) {
        warps.emplace_back(who, to);
        return true;
    });
    Carry(300);

    alarmRandom.QueueRange(6, 10, 6);
    alarmRandom.Queue({0}); // the alarm voice
    LookAway();
    ASSERT_TRUE(shop.CheckThief(&leader));
    ASSERT_EQ(swimmer.status.type, CShop::kGuardType);
    ASSERT_EQ(walker.status.type, CShop::kGuardType);
    ASSERT_FALSE(swimmer.CanStandOn(TerrainWater));
    ASSERT_EQ(warps.size(), 1u) << "only the guard in the water is moved";
    EXPECT_EQ(warps[0].first, &swimmer);
    const CCell* landing = map.GetCell(warps[0].second.x, warps[0].second.y);
    ASSERT_NE(landing, nullptr);
    // The target must suit the guard as it is now, not the swimmer it was; another water cell
    // would fail here.
    EXPECT_TRUE(swimmer.CanStandOn(landing->GetTerrainClass()));
}

} // namespace
