// Miko's old bill with real items: the line it needs, where it lands at a full bag, its uses
// seen and unseen, and its lines.

#include "game/actions/items/ItemActionFloor.h"

#include "app/eActorType.h"
#include "characters/summoners/Old10000Yen.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackAction.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CTagImpl.h"
#include "support/FixedMapCamera.h"

#include <gtest/gtest.h>

namespace {

// Has Miko throw her bill at the leader on an item floor and checks when she may, where it ends up
// and how many uses it has. Prepare picks the destination; the bill arrives during Prepare when
// unseen, or during PlayAction when in view. The leader stands at (1, 1), and Miko by default at
// (6, 1) in the same row.
constexpr std::int32_t kMikoBillTestMiko = static_cast<std::int32_t>(eActorType::Miko);
constexpr std::int32_t kBillKind = 21;

class MikoBillTest : public ItemActionFloor {
protected:
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        LoadTagTable();
        // The map reads the fixture's own camera, so a test changes what is seen just by rewriting
        // its rectangle. This one covers the room, which makes throws visible by default.
        rig->map.SetCameraView(&camera);
        camera.rect = {0, 0, 3000, 1000};
        Build({
            "HHHHHHHHHHHHHHH",
            "H@............H",
            "H.............H",
            "HHHHHHHHHHHHHHH",
        });
    }
    CActor& MakeMiko(std::int32_t rank, GridPoint at = {6, 1})
    {
        CActor& miko = rig->Place(kMikoBillTestMiko, kActorEnemy, at, rank);
        miko.status.SetName("Miko");
        return miko;
    }
    // Looks the attack up on each call and throws if entry 1 is not the bill.
    Old10000Yen& Bill(CActor& miko) { return dynamic_cast<Old10000Yen&>(*miko.GetBehaviour()->GetAttack(1)); }
    void FillBag(CActor& actor, std::int32_t count)
    {
        for (std::int32_t n = 0; n < count; ++n)
            Give(actor, Drug, 0);
    }
    /// She throws at the leader, played out (unseen, it is applied as it is prepared).
    void Throw(CActor& miko)
    {
        CAttackAction action(&miko, &Actor('@'), &Bill(miko));
        // A false answer means the throw has already been applied, so playing it is skipped.
        if (Prepare(action))
            PlayAction(action);
    }
    // Moves the view far off the room. It must come before the throw is prepared, because that is
    // where seen and unseen part ways.
    void LookAway() { camera.rect = {100000, 100000, 101300, 100500}; }
    /// The bill the leader carries, or null.
    CTagImpl* CarriedBill()
    {
        // Matches on category and kind and returns the first hit, so it can't tell one bill from
        // two.
        for (IItemImpl* item : itemHost.InventoryItems(Actor('@')))
            if (item->GetCategory() == Tag && item->GetKind() == kBillKind)
                return dynamic_cast<CTagImpl*>(item);
        return nullptr;
    }

    FixedMapCamera camera;
};

TEST_F(MikoBillTest, SheNeedsTheLeaderFirstOnAStraightLineWithinTen)
{
    CActor& miko = MakeMiko(0);
    CActor& leader = Actor('@');
    EXPECT_TRUE(Bill(miko).CanUseOn(&miko, &leader));
    // Put between Miko at x = 6 and the leader at x = 1, then removed so that it can't affect the
    // checks that follow.
    CActor& between = rig->Place(0, kActorEnemy, {3, 1});
    EXPECT_FALSE(Bill(miko).CanUseOn(&miko, &leader)) << "another actor stands in the way";
    rig->map.RemoveObject(&between);
    // Near and on a straight line, so it is the target's category that rules this one out.
    CActor& partner = rig->Place(0, kActorFriend, {9, 1});
    EXPECT_FALSE(Bill(miko).CanUseOn(&miko, &partner)) << "only the player";
    CActor& far = MakeMiko(0, {12, 1});
    EXPECT_FALSE(Bill(far).CanUseOn(&far, &leader)) << "eleven cells away";
}

TEST_F(MikoBillTest, AFullBagTakesTheBillOnlyIntoAContainerFromRank03)
{
    CActor& leader = Actor('@');
    // Nineteen drugs and one container make exactly 20, a bag with no free place.
    FillBag(leader, 19);
    IItemImpl* refusing = Give(leader, Sukima, 0);
    ASSERT_EQ(leader.CountCarriedItems(), 20);
    CActor& low = MakeMiko(1);
    // Byte 2 is Rank03, the first rank to use a container; byte 1 is Rank02. From (2, 2) the
    // leader is one diagonal step away.
    CActor& high = MakeMiko(2, {2, 2});
    EXPECT_FALSE(Bill(low).CanUseOn(&low, &leader));
    EXPECT_FALSE(Bill(high).CanUseOn(&high, &leader)) << "kind 0 never takes it";
    // The refusing container is swapped for a kind 1 with room for 3, which keeps the bag at 20
    // items.
    itemHost.RemoveFromInventory(leader, refusing);
    IItemImpl* open = Give(leader, Sukima, 1);
    dynamic_cast<CSukimaImpl*>(open)->SetCapacity(3);
    EXPECT_FALSE(Bill(low).CanUseOn(&low, &leader));
    EXPECT_TRUE(Bill(high).CanUseOn(&high, &leader));

    Throw(high);
    // The chosen container is remembered on the attack, and the bill is then found inside it.
    EXPECT_EQ(Bill(high).container, open);
    ASSERT_EQ(dynamic_cast<CSukimaImpl*>(open)->Contents()->size(), 1u);
}

// The container she chose may be gone before the bill lands (the list still plays): the bill
// goes into the bag instead, and nothing touches the container.
TEST_F(MikoBillTest, ABillWhoseContainerIsGoneBeforeItLandsGoesIntoTheBag)
{
    CActor& leader = Actor('@');
    FillBag(leader, 19);
    IItemImpl* open = Give(leader, Sukima, 1);
    dynamic_cast<CSukimaImpl*>(open)->SetCapacity(3);
    CActor& miko = MakeMiko(2);
    CAttackAction action(&miko, &leader, &Bill(miko));
    ASSERT_TRUE(Prepare(action));
    ASSERT_EQ(Bill(miko).container, open);
    // Leaves 19 items, so the bag now has a place for the bill. The container is taken out of the
    // bag before it is destroyed.
    itemHost.RemoveFromInventory(leader, open);
    registry->DestroyItem(open, false);
    PlayAction(action);
    EXPECT_NE(CarriedBill(), nullptr);
}

class MikoThrows : public MikoBillTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MikoThrows, TheBillLandsInTheBagWithOneUseSeenAndHerRankUnseen)
{
    const bool shown = GetParam();
    if (!shown)
        LookAway();
    // Rank byte 1 yields one use whether the throw is seen or not, so a single expectation serves
    // both parameters.
    CActor& miko = MakeMiko(1);
    Throw(miko);
    CTagImpl* bill = CarriedBill();
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->GetUses(), 1) << "Rank02: one use either way";
    const std::vector<std::string> lines = Lines();
    // Guards the size() - 2 below, which would wrap round on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Mikoは、旧一万円札を投げつけた！");
    EXPECT_EQ(lines.back(), "Heroは、" + itemHost.DisplayName(bill) + "を押し付けられた！");
}

INSTANTIATE_TEST_SUITE_P(SeenAndUnseen, MikoThrows, ::testing::Bool());

TEST_F(MikoBillTest, SeenTheBillEntersTheBagOnlyWhenItLands)
{
    CActor& miko = MakeMiko(1);
    CAttackAction action(&miko, &Actor('@'), &Bill(miko));
    ASSERT_TRUE(Prepare(action));
    // Prepare alone must not hand the bill over while the throw is in view.
    EXPECT_EQ(CarriedBill(), nullptr) << "still in the air";
    PlayAction(action);
    EXPECT_NE(CarriedBill(), nullptr);
}

TEST_F(MikoBillTest, UnseenTheBillCarriesHerRankByteInUses)
{
    LookAway();
    // Byte 4 differs from the single use of a throw in view, so the count shows that the rank was
    // carried over.
    CActor& miko = MakeMiko(4);
    Throw(miko);
    ASSERT_NE(CarriedBill(), nullptr);
    EXPECT_EQ(CarriedBill()->GetUses(), 4);
}

} // namespace
