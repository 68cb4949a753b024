/*
 * Checks what using an item does to the item, its user and the party: refusals, identification,
 * uses and shop debt, the amulet that spares the item, and a card that calls on a partner. Most
 * tests build a small room, give the leader an item, then prepare and play one action and read the
 * log and the registry. An item that has been used up is no longer registered, which is how the
 * tests tell spending from keeping. The amulet and tag tests play several actions on the same
 * item, each with a fresh action object.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CUseItemAction.h"
#include "game/actions/items/ItemActionSteps.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CTagImpl.h"
#include "support/RecordingCutInPlayer.h"

#include <algorithm>

namespace {

using ItemActionSteps::NameOf;
using CUseItemActionTest = ItemActionFloor;

const std::vector<std::string> kUseItemActionTestRoom = {"HHHHH", "H@..H", "HHHHH"};

TEST_F(CUseItemActionTest, ASilencedMouthRefusesFoodDrugsAndCardsOnly)
{
    // Orb and Other show that silence stops only what goes through the mouth, not item use as a
    // whole.
    const struct {
        std::int32_t category;
        bool refused;
    } cases[] = {{Food, true}, {Drug, true}, {Card, true}, {Other, false}, {Orb, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        TearDown();
        SetUp();
        Build(kUseItemActionTestRoom);
        CActor& leader = Actor('@');
        leader.AddCondition(Silence, 10);
        ASSERT_TRUE(leader.conditions.IsActive(Silence));
        IItemImpl* item = Give(leader, c.category, 0);
        ASSERT_NE(item, nullptr);
        // Taken before the use, because a used up item can no longer be asked for its name.
        const std::string name = NameOf(item);
        CUseItemAction action(&leader, item, nullptr, nullptr);
        ASSERT_TRUE(Prepare(action));
        PlayAction(action);
        const std::vector<std::string> lines = Lines();
        ASSERT_FALSE(lines.empty());
        if (c.refused) {
            EXPECT_EQ(lines, (std::vector<std::string>{std::string(leader.GetName()) + "は、口が使えない！"}));
            EXPECT_TRUE(Registered(item));
        } else {
            // Only the first line is compared, since what follows depends on the item's own
            // effect.
            EXPECT_EQ(lines.front(), std::string(leader.GetName()) + "は" + name + "を使った。");
            EXPECT_FALSE(Registered(item)) << "used up";
        }
    }
}

TEST_F(CUseItemActionTest, AFullContainerOnlySaysItCouldNotBeUsed)
{
    Build(kUseItemActionTestRoom);
    CActor& leader = Actor('@');
    auto* container = static_cast<CSukimaImpl*>(Give(leader, Sukima, 2));
    container->SetCapacity(1);
    // The single place is filled here, which makes the container full before it is used.
    ASSERT_TRUE(container->Insert(registry->CreateItem(Other, 0)));
    const std::string name = NameOf(container);
    CUseItemAction action(&leader, container, nullptr, nullptr);
    ASSERT_TRUE(Prepare(action));
    EXPECT_TRUE(Sounds(action).empty());
    PlayAction(action);
    EXPECT_EQ(Lines(), (std::vector<std::string>{name + "は使えなかった。"}));
}

TEST_F(CUseItemActionTest, AnUnknownFoodIsRevealedButStaysUnknown_ADrinkIsIdentified)
{
    for (const std::int32_t category : {Food, Drug}) {
        SCOPED_TRACE(category);
        TearDown();
        SetUp();
        Build(kUseItemActionTestRoom);
        // Comes before the item is made and named, so that its shown name differs from its real
        // one.
        registry->UnidentifyAll();
        CActor& leader = Actor('@');
        IItemImpl* amulet = Make(Amulet, 0, {CUseItemAction::kMiracle}); // keeps the used item to look at
        ASSERT_EQ(leader.PutInInventory(amulet), amulet);
        leader.EquipAmulet(amulet);
        IItemImpl* item = Give(leader, category, 1);
        item->SetStatus(0x80); // forgotten
        ASSERT_TRUE(item->IsUnidentified());
        // The shown name has to be read now; for the drink it changes once the use has identified
        // it.
        const std::string shown = NameOf(item), real = item->GetName();
        CUseItemAction action(&leader, item, nullptr, nullptr);
        ASSERT_TRUE(Prepare(action));
        PlayAction(action);
        const std::vector<std::string> lines = Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "なんと、\n" + shown + "は" + real + "だった！"), lines.end());
        ASSERT_TRUE(Registered(item));
        // Both categories log the reveal line, but only the drink loses its unidentified state.
        EXPECT_EQ(item->IsUnidentified(), category == Food);
    }
}

TEST_F(CUseItemActionTest, WithAMiracleAmuletTheDrinkStaysAndTheAmuletCrumblesSometimes)
{
    Build(kUseItemActionTestRoom);
    CActor& leader = Actor('@');
    IItemImpl* amulet = Make(Amulet, 0, {CUseItemAction::kMiracle});
    ASSERT_EQ(leader.PutInInventory(amulet), amulet);
    leader.EquipAmulet(amulet);
    const std::string amuletName = NameOf(amulet);
    IItemImpl* drink = Give(leader, Drug, 3);
    std::int32_t uses = 0;
    // The amulet crumbles by chance, so the number of uses is not fixed; the limit of 50 ends the
    // loop if it never happens.
    while (leader.GetAmulet() && uses < 50) {
        ++uses;
        CUseItemAction action(&leader, drink, nullptr, nullptr);
        ASSERT_TRUE(Prepare(action));
        PlayAction(action);
        // Also checked on the pass in which the amulet crumbles: that use still leaves the drink.
        ASSERT_TRUE(Registered(drink)) << "the drink stays while the amulet holds";
    }
    EXPECT_EQ(leader.GetAmulet(), nullptr) << "crumbled within 50 uses";
    EXPECT_FALSE(Registered(amulet));
    EXPECT_EQ(Lines().back(), amuletName + "は崩れおちてしまった");
    CUseItemAction last(&leader, drink, nullptr, nullptr);
    ASSERT_TRUE(Prepare(last));
    PlayAction(last);
    EXPECT_FALSE(Registered(drink)) << "used up without the amulet";
}

} // namespace

namespace {

TEST_F(CUseItemActionTest, AKanakoCardWithHerInThePartyRaisesHerFriendshipAndShowsHerCutInForAWhile)
{
    constexpr std::int32_t kGodOfGruel = 24, kKanako = 18, kOtherPartner = 58;
    std::int32_t framesWithout = 0;
    // The pass without her has to come first, because its frame count is what the second pass is
    // measured against.
    for (const bool withKanako : {false, true}) {
        SCOPED_TRACE(withKanako);
        TearDown();
        SetUp();
        Build({"HHHHHH", "H@p..H", "HHHHHH"});
        CActor& leader = Actor('@');
        CActor& partner = Actor('p');
        partner.status.type = withKanako ? kKanako : kOtherPartner;
        // For a partner this field holds the friendship; a known start value lets both passes tell
        // a change from none.
        partner.status.satiety = 10;
        IItemImpl* card = Give(leader, Card, kGodOfGruel);
        ASSERT_NE(card, nullptr);
        RecordingCutInPlayer cutIns;
        // The cut-in reports itself finished from the start, so no waiting for it goes into the
        // measured frames.
        cutIns.finished = true;
        CUseItemAction action(&leader, card, nullptr, nullptr, &cutIns);
        ASSERT_TRUE(Prepare(action));
        const std::vector<std::int32_t> sounds = Sounds(action);
        // Counted rather than searched for, so that a second playing of the sound would fail too.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 155), withKanako ? 1 : 0);
        const std::int32_t frames = PlayAction(action);
        ASSERT_GT(frames, 0);
        if (!withKanako) {
            EXPECT_TRUE(cutIns.played.empty());
            EXPECT_EQ(partner.status.satiety, 10);
            framesWithout = frames;
            continue;
        }
        EXPECT_EQ(cutIns.played, (std::vector<std::int32_t>{2}));
        EXPECT_GT(partner.status.satiety, 10) << "friendship raised";
        // Without her the card only says that nothing happened (which takes a few frames of its
        // own); with her the pot of gruel follows the pause after the cut-in.
        constexpr float kGruelScene = 3.1333333f;
        // The difference leaves out what both passes share. It should come to 0.7 + 3.133 = 3.833
        // s, and the 0.1 s of slack, about six frames, takes in the frames of the "nothing
        // happened" line.
        EXPECT_NEAR((frames - framesWithout) * TurnRig::kDt, 0.7f + kGruelScene, 0.1f);
    }
}

TEST_F(CUseItemActionTest, AnUnpaidTagChargesOneUsesPriceAUseAndIsGoneWithItsLastUse)
{
    LoadTagTable();
    Build(kUseItemActionTestRoom);
    CActor& leader = Actor('@');
    auto* tag = dynamic_cast<CTagImpl*>(Give(leader, Tag, CTagImpl::FreezeTag));
    ASSERT_NE(tag, nullptr);
    tag->SetDropValue(2);
    tag->SetUnpaid();
    // The uses left after each pass: from 2 uses, the first leaves 1 and a debt of one price, the
    // second leaves 0 and a debt of two.
    for (const std::int32_t left : {1, 0}) {
        CUseItemAction action(&leader, tag, nullptr, nullptr);
        ASSERT_TRUE(Prepare(action));
        PlayAction(action);
        EXPECT_EQ(rig->host.ShopDebt, (2 - left) * kTagUsePrice);
        // After the last use the tag is gone and must not be asked for its uses.
        if (left > 0) {
            EXPECT_EQ(tag->GetUses(), left);
        }
    }
    EXPECT_FALSE(Registered(tag));
}

} // namespace
