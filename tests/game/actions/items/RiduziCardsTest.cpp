// Riduzi's lasers declared through the real use action: what they cost her and how hard they
// hit, how wide they are, the walls they dig and the items they destroy.
#include "game/actions/items/CardFloor.h"

#include "items/CItem.h"
#include "support/ScriptedRandom.h"

namespace {

constexpr std::int32_t kRiduziCardsRiduzi = 30;
constexpr std::int32_t kMasterSpark = 33, kFinalSpark = 34, kFinalMasterSpark = 35;
constexpr std::int32_t kEast = 2, kNorthEast = 1;
constexpr std::int16_t kMiracle = 46;
constexpr std::int32_t kWarpTrap = 17;

class RiduziCardsTest : public CardFloor {
protected:
    /// The first partner becomes Riduzi, facing the direction.
    CActor& Riduzi(std::int32_t facing)
    {
        CActor& riduzi = Actor('p');
        riduzi.status.type = kRiduziCardsRiduzi;
        riduzi.SetFacing(facing);
        return riduzi;
    }
    static void Sturdy(CActor& actor, std::int32_t hp)
    {
        actor.SetMaxHpBonus(900);
        actor.SetHp(hp);
    }
    /// Every roll answers `value` (0: the lowest of its range).
    void AnswerRolls(std::uint32_t value)
    {
        // The source belongs to the fixture, since the run keeps a bare pointer to it while the
        // card plays. TearDown frees it, so a case calls this after SetUp.
        scripted = std::make_unique<ScriptedRandom>();
        scripted->AnswerWhenEmpty(value);
        rig->objects.ActorKind().run.random = scripted.get();
    }
    void TearDown() override
    {
        // The run is pointed back at the game's random before the script is freed, so it isn't
        // left with a dead pointer while the rig is taken down. The tests also call TearDown by
        // hand, and the check covers a rig that is already gone.
        if (rig)
            rig->objects.ActorKind().run.random = &rig->game.GetRandom();
        scripted.reset();
        CardFloor::TearDown();
    }
    std::unique_ptr<ScriptedRandom> scripted;
};

TEST_F(RiduziCardsTest, TheLaserCostsAShareOfRiduzisHpThatFeedsItsPower)
{
    // The cost is a fifth, half or nine tenths of her HP, rounded down: for kMasterSpark 9 HP pay
    // 1, and 1 HP pays 0, so she lives. What she pays raises the power: for kFinalMasterSpark 90
    // HP lift the range from 100-200 to 370-470, three points for each HP.
    const struct {
        std::int32_t kind, hp, cost;
        std::uint32_t highest; // the answer that makes the card's power roll its highest
        std::int32_t lowPower, highPower;
    } cases[] = {
        {kMasterSpark, 9, 1, 10, 11, 21},        {kMasterSpark, 1, 0, 10, 10, 20},
        {kFinalSpark, 10, 5, 20, 50, 90},        {kFinalMasterSpark, 100, 90, 50, 370, 470},
        {kFinalMasterSpark, 1, 0, 50, 100, 200},
    };
    for (const auto& c : cases)
        for (const bool high : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.hp << " HP, highest " << high);
            TearDown();
            SetUp();
            Build({"HHHHHHHH", "H@p..e.H", "HHHHHHHH"});
            AnswerRolls(high ? c.highest : 0);
            CActor& leader = Actor('@');
            CActor& riduzi = Riduzi(kEast);
            Sturdy(riduzi, c.hp);
            CActor& enemy = Actor('e');
            // 900 HP is far above the highest power of 470, so the whole hit shows up as lost HP.
            Sturdy(enemy, 900);
            DeclareTexts(leader, Give(leader, Card, c.kind));
            EXPECT_EQ(riduzi.status.hp, c.hp - c.cost) << "the cost never kills her";
            EXPECT_EQ(900 - enemy.status.hp, high ? c.highPower : c.lowPower);
            EXPECT_EQ(leader.status.hp, leader.status.GetMaxHp()) << "the leader stands behind her";
        }
}

TEST_F(RiduziCardsTest, TheBeamIsOneThreeOrFiveCellsWideAndHitsTheLeaderButNeverRiduzi)
{
    // Riduzi faces east on the middle row; the enemies stand 3 rows above to 3 below it.
    const std::vector<std::string> straight = {"HHHHHHHHHH", "H....e...H", "H....e...H", "H....e...H", "Hp.....@.H",
                                               "H....e...H", "H....e...H", "H....e...H", "HHHHHHHHHH"};
    // Riduzi faces north-east from the corner: the two cells beside the diagonal are hit, the
    // one two steps from it is not.
    const std::vector<std::string> diagonal = {"HHHHHHHHHH", "H........H", "H........H", "H........H", "H........H",
                                               "H.e......H", "H..ee....H", "Hp.....@.H", "HHHHHHHHHH"};
    // Enemies are numbered from the top row down and from left to right. In the straight picture
    // that is 3, 2 and 1 rows above the beam and then 1, 2 and 3 below, so a five-cell beam hits
    // numbers 1 to 4. In the diagonal one, numbers 0 and 1 touch the diagonal from either side and
    // number 2 stands a column further out.
    const struct {
        std::int32_t kind, facing;
        const std::vector<std::string>* picture;
        std::vector<bool> enemiesHit;
        bool leaderHit;
    } cases[] = {
        {kMasterSpark, kEast, &straight, {false, false, false, false, false, false}, true},
        {kFinalSpark, kEast, &straight, {false, false, true, true, false, false}, true},
        {kFinalMasterSpark, kEast, &straight, {false, true, true, true, true, false}, true},
        {kFinalSpark, kNorthEast, &diagonal, {true, true, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " facing " << c.facing);
        TearDown();
        SetUp();
        Build(*c.picture);
        CActor& leader = Actor('@');
        Sturdy(leader, 900);
        CActor& riduzi = Riduzi(c.facing);
        Sturdy(riduzi, 100);
        for (std::size_t i = 0; i < c.enemiesHit.size(); ++i)
            Sturdy(Actor('e', i), 900);
        // Of 100 HP the three cards leave 80, 50 and 10, so the costs are 20, 50 and 90. The check
        // at the end then fails on a single point more, which a hit from her own beam would take.
        const std::int32_t cost = riduzi.status.hp - (c.kind == kMasterSpark ? 80 : c.kind == kFinalSpark ? 50 : 10);
        DeclareTexts(leader, Give(leader, Card, c.kind));
        for (std::size_t i = 0; i < c.enemiesHit.size(); ++i)
            EXPECT_EQ(Actor('e', i).status.hp < 900, c.enemiesHit[i]) << "enemy " << i;
        EXPECT_EQ(leader.status.hp < 900, c.leaderHit);
        EXPECT_EQ(100 - riduzi.status.hp, cost) << "only the cost, never a hit";
    }
}

TEST_F(RiduziCardsTest, OnANormalFloorTheBeamDigsTheWallsBesideItButNeverTheEdgeCell)
{
    // across is how many rows on each side of the beam are dug. On floor kind 1 nothing may be
    // dug, which -1 expresses: no distance is as small as that.
    const struct {
        std::int32_t kind, floorKind, across;
    } cases[] = {{kMasterSpark, 0, 0}, {kFinalSpark, 0, 1}, {kFinalMasterSpark, 0, 2}, {kFinalMasterSpark, 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " on floor kind " << c.floorKind);
        TearDown();
        SetUp();
        // Riduzi faces east from a small room into solid wall, on row 3.
        Build({"##########", "##########", "#.########", "#@p#######", "#..#######", "##########", "##########"});
        rig->map.FloorKind = c.floorKind;
        CActor& leader = Actor('@');
        Sturdy(Riduzi(kEast), 100);
        DeclareTexts(leader, Give(leader, Card, c.kind));
        for (std::int32_t y = 0; y < 7; ++y)
            for (std::int32_t x = 3; x < 10; ++x) {
                // Columns 1 and 2 are the room, so the scan starts at 3. For an across of 2 it
                // expects rows 1 to 5 open in columns 3 to 8, while column 9, the edge, stays
                // wall.
                const bool dug = x < 9 && std::abs(y - 3) <= c.across;
                EXPECT_EQ(rig->map.GetCell(x, y)->Type != eCellType::Wall, dug) << x << ", " << y;
            }
    }
}

TEST_F(RiduziCardsTest, ItemsOnTheBeamAreDestroyed_ButTheCardItselfStairsAndWarpTrapsStay)
{
    Build({"HHHHHHHHHH", "H........H", "Hp@..s...H", "H........H", "HHHHHHHHHH"});
    CActor& leader = Actor('@');
    Sturdy(leader, 900);
    Sturdy(Riduzi(kEast), 100);
    // The leader keeps the card it declares (Miracle) while standing on it, in the beam.
    IItemImpl* amulet = Make(Amulet, 0, {kMiracle});
    ASSERT_EQ(leader.PutInInventory(amulet), amulet);
    leader.EquipAmulet(amulet);
    IItemImpl* card = registry->CreateItem(Card, kMasterSpark);
    // The leader stands on this cell, so the card is declared from the floor and lies in the
    // beam's path; the checks at the end want it still registered and still here.
    Lay(card, {2, 2});
    Lay(registry->CreateItem(Food, 0), {4, 2});
    IItemImpl* warp = registry->CreateItem(Trap, kWarpTrap);
    Lay(warp, {6, 2});
    Lay(registry->CreateItem(Food, 0), {8, 2});
    IItemImpl* aside = registry->CreateItem(Food, 0);
    Lay(aside, {4, 3});
    // The stairs occupy the item slot of their cell just as the food does, so the beam meets them
    // too; the pointer is kept to check that the same object is still there.
    IGameObj* stairs = rig->floor.Object('s');
    DeclareTexts(leader, card);
    EXPECT_LT(leader.status.hp, 900) << "the leader on the beam is struck";
    EXPECT_EQ(ItemAt({4, 2}), nullptr);
    EXPECT_EQ(ItemAt({8, 2}), nullptr) << "the beam runs on to the floor's edge";
    EXPECT_EQ(ItemAt({6, 2}), warp);
    EXPECT_EQ(rig->map.GetCell(5, 2)->Occupant(kGameObjItem), stairs);
    EXPECT_EQ(ItemAt({4, 3}), aside) << "beside a one-cell beam";
    EXPECT_TRUE(Registered(card));
    EXPECT_EQ(ItemAt({2, 2}), card);
}

} // namespace
