// The traps that act on what the player carries: spoiling, slipping off, rusting, selling,
// forgetting, and the two that scatter carried items over the floor.

#include "TrapFloor.h"

#include "game/actions/items/ItemActionSlots.h"
#include "game/objects/CEffect.h"
#include "items/kinds/CFoodImpl.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/traps/CRealizationTrap.h"

namespace {

// Ability numbers given to worn amulets: the first keeps the realization trap from selling, the
// second keeps item names from being forgotten.
constexpr std::int16_t kGuardSteal = 51, kRecording = 74;
constexpr std::int32_t kDetonatingPowder = 17;

// Each test builds a floor, gives the player real items, lays a trap under the player and queues
// the random draws in the order the trap makes them. The 99 at the end of a queue is the roll on
// the trap's removal. ExpectAllDrawn then shows that the trap made no fewer draws than were
// queued, so the queues also pin down the order of decisions.
class TrapBelongings : public TrapTest {
protected:
    void SetUp() override
    {
        TrapTest::SetUp();
        // Foods cost 30 each.
        const std::string foods = "Desc = {}\nfor k = 1, " + std::to_string(GetKindCount(Food)) +
                                  " do Desc[k] = { 1, 0, {}, {{30, 10}}, 1 } end\n";
        ASSERT_TRUE(RunDescChunk(kFoodChunk, foods));
        mapHost.RealItems = true;
        InstallItemActionSlots(makers, actions, run, nullptr);
        // Set after the item slots are installed, so that this recorder is the one in force. It
        // notes what an explosion would be started with and reports success without playing one.
        makers.detonate.Set([this](IGameObj*, GridPoint centre, std::int32_t radius, std::int32_t cause, IItemImpl* item,
                                   IGameObj*) {
            blasts.push_back({centre, radius, cause, item});
            return true;
        });
        // The run keeps its money through a pointer, so a test can set the purse before a sale and
        // read it afterwards.
        run.purse = &purse;
    }

    IItemImpl* Carry(std::int32_t category, std::int32_t kind)
    {
        IItemImpl* item = registry->CreateItem(category, kind);
        EXPECT_EQ(InventoryOf(*player).Add(item), item);
        return item;
    }
    /// A new trap of the kind in place of one that stayed under the player.
    CTrapImpl* Relay(CTrapImpl* old, std::int16_t kind)
    {
        // A trap that has already gone has no floor object, and then there is nothing to clear
        // away. One that stayed must go first to free the cell for the new trap.
        if (CItem* lying = old->FloorObject())
            map.RemoveObject(lying);
        return LayTrap(kind, *player);
    }
    // Searches by address and does not follow the pointer, so it may also be asked about an item
    // that has been destroyed.
    bool Carries(const IItemImpl* item) const
    {
        const auto& carried = InventoryOf(*player).Items();
        return std::find(carried.begin(), carried.end(), item) != carried.end();
    }
    static bool Lists(const std::vector<std::string>& texts, const std::string& line)
    {
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    }
    /// The cell an item lies on, or none when it does not lie on the floor.
    std::optional<GridPoint> LyingAt(const IItemImpl* item) const
    {
        if (item->GetHolderKind() != eItemHolder::Floor)
            return std::nullopt;
        // The check of the holder kind above is what makes the static cast valid. The dynamic cast
        // then goes from the holder interface to the floor object, which knows the cell.
        const auto* lying = dynamic_cast<const CItem*>(static_cast<const IFloorItemHolder*>(item->GetHolder()));
        return lying ? std::optional<GridPoint>(lying->cell) : std::nullopt;
    }

    struct Blast {
        GridPoint centre;
        std::int32_t radius, cause;
        IItemImpl* item;
    };
    // Grows with each explosion, so a test that plays several rounds has to clear it in between.
    std::vector<Blast> blasts;
    std::int32_t purse = 0;
};

TEST_F(TrapBelongings, RottenSpoilsEveryFoodOneStepAtOnceAndOwesTheShopForUnpaidOnes)
{
    Build(kRoom);
    // The three foods form a chain: a waffle becomes a mock waffle, a mock waffle becomes a burnt
    // one, and a burnt one is the end. Carrying all three shows that each moves by one step and
    // that the first does not run on to burnt.
    IItemImpl* waffle = Carry(Food, kWaffle);
    IItemImpl* mock = Carry(Food, kMockWaffle);
    IItemImpl* burnt = Carry(Food, kBurntWaffle);
    Carry(Drug, 0);
    waffle->SetUnpaid();
    // The foods are replaced by new items, so their names are read before the trap goes off.
    const std::string waffleName = waffle->GetDisplayName(), mockName = mock->GetDisplayName();
    CTrapImpl* trap = LayTrap(CTrapImpl::Rotten, *player);
    // Spoiling needs no draw of its own; the one queued number is the removal roll.
    random.Queue({99});
    CCommandController commands;
    ASSERT_TRUE(trap->Trigger(&commands, player));
    // The new foods are in place before the scene plays, in the old ones' places.
    const auto& carried = InventoryOf(*player).Items();
    ASSERT_EQ(carried.size(), 4u);
    EXPECT_EQ(carried[0]->GetKind(), kMockWaffle);
    EXPECT_EQ(carried[1]->GetKind(), kBurntWaffle);
    // The same object as before: a food that cannot spoil further is left in place and not
    // recreated.
    EXPECT_EQ(carried[2], burnt);
    // The debt for the unpaid waffle is its price of 30, and its replacement counts as paid, so
    // the shop cannot charge for it twice.
    EXPECT_FALSE(carried[0]->IsUnpaid());
    EXPECT_EQ(mapHost.ShopDebt, 30);
    const auto lines = PlayTimed(commands);
    random.ExpectAllDrawn();
    // The line announcing the trap comes first, followed by one line for each food that changed.
    // The burnt waffle and the drug get none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, FormatLine("%sは、いたんでしまった！", waffleName.c_str()));
    EXPECT_EQ(lines[2].text, FormatLine("%sは、いたんでしまった！", mockName.c_str()));
    EXPECT_NEAR(lines[1].time, 1.4667f, 2 * kFrame);

    // A burnt waffle alone spoils no further.
    InventoryOf(*player).Remove(carried[0]);
    InventoryOf(*player).Remove(carried[0]);
    CTrapImpl* again = Relay(trap, CTrapImpl::Rotten);
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(again)).back(), kNothing);
    EXPECT_EQ(burnt->GetKind(), kBurntWaffle);
}

TEST_F(TrapBelongings, TheRottenAndWarpTrapsStandTheirPicturesOnTheCellWhereverTheActorIsDrawn)
{
    struct Case {
        std::int16_t trap;
        std::int32_t effect;
        FloatPoint offset; // from the cell's corner
    };
    const Case cases[] = {
        {CTrapImpl::Rotten, 288, {160, -170}},
        {CTrapImpl::Rotten, 37, {50, 20}},
        {CTrapImpl::Warp, 223, {50, 5}},
        {CTrapImpl::Warp, 18, {50, 0}},
    };
    for (const Case& c : cases) {
        Build(kRoom);
        Carry(Food, kWaffle);
        // Drawn away from its cell, as in the middle of a lunge.
        player->SetPosition(player->position.x + 37, player->position.y - 55);
        CTrapImpl* trap = LayTrap(c.trap, *player);
        random.AnswerWhenEmpty(0); // the rolls do not matter here, only where the pictures stand
        CCommandController commands;
        ASSERT_TRUE(trap->Trigger(&commands, player));
        const CEffect* found = nullptr;
        // Walks the manager's effects until one has the wanted id, since a trap may show more than
        // one picture.
        for (IGameObj* object = manager.First(kGameObjEffect); object && !found; object = CGameObjManager::Next(object))
            if (auto* effect = dynamic_cast<const CEffect*>(object); effect && effect->GetEffectId() == c.effect)
                found = effect;
        ASSERT_NE(found, nullptr) << c.effect;
        // A cell is 100 units wide. With the player in cell (2, 2), effect 288 must stand at 200 +
        // 160 = 360 across and 200 - 170 = 30 down.
        EXPECT_FLOAT_EQ(found->position.x, static_cast<float>(player->cell.x) * 100 + c.offset.x) << c.effect;
        EXPECT_FLOAT_EQ(found->position.y, static_cast<float>(player->cell.y) * 100 + c.offset.y) << c.effect;
        // The scene was triggered but not played, so its actions and objects are cleared before
        // the next case builds its floor.
        actions.ClearAll();
        manager.ClearAll(false);
    }
}

TEST_F(TrapBelongings, SlipOnTakesOffEverythingTheCursedWeaponTooAndLeavesOthersAlone)
{
    Build(kRoom);
    IItemImpl* weapon = Carry(Weapon, 0);
    // A curse must not protect the weapon here: the trap takes it off together with the rest.
    weapon->SetStatus(kItemCursed);
    ASSERT_EQ(player->EquipWeapon(weapon), 0);
    Worn(Shield, {});
    Worn(Amulet, {});
    CTrapImpl* trap = LayTrap(CTrapImpl::SlipOn, *player);
    random.Queue({99});
    float offAt = -1;
    // The callback runs as the scene plays and notes the first moment at which the weapon is off.
    // A value of -1 means this has not happened yet.
    const auto texts = Texts(Spring(trap, [&](float time) {
        if (offAt < 0 && !player->GetWeapon())
            offAt = time;
    }));
    EXPECT_NEAR(offAt, 2.2f, 2 * kFrame);
    EXPECT_EQ(player->GetShield(), nullptr);
    EXPECT_EQ(player->GetAmulet(), nullptr);
    EXPECT_FALSE(weapon->HasStatus(kItemEquipped));
    EXPECT_EQ(texts.back(), "全ての装備が、はずれてしまった！");

    // Nothing worn: nothing happens.
    CTrapImpl* again = Relay(trap, CTrapImpl::SlipOn);
    // The three items are still carried but no longer worn, and that counts as having nothing to
    // lose.
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(again)).back(), kNothing);
}

TEST_F(TrapBelongings, RustLowersTheCoinsChoiceByOneNamingItsOldCorrectionButNeverABlessedOrBottomedItem)
{
    struct Case {
        const char* what;
        std::uint32_t coin; // NextBool: high picks the weapon
        bool blessedWeapon, weaponAtBottom;
        bool weaponRusts, shieldRusts;
    };
    // In both cases where nothing rusts the coin still picks the weapon. They show that the trap
    // does not turn to the shield when its first choice cannot rust.
    const Case cases[] = {
        {"coin picks the weapon", 0xFFFFFFFFu, false, false, true, false},
        {"coin picks the shield", 0, false, false, false, true},
        {"blessed weapon picked", 0xFFFFFFFFu, true, false, false, false},
        {"weapon at its lowest", 0xFFFFFFFFu, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(kRoom);
        auto* weapon = static_cast<CRankedItemImpl*>(Carry(Weapon, 0));
        ASSERT_EQ(player->EquipWeapon(weapon), 0);
        auto* shield = static_cast<CRankedItemImpl*>(Worn(Shield, {}));
        // The weapon starts at 2, or at the lowest value it can have, and the shield at 1. A step
        // down to 1 or 0 is thus easy to tell from no change.
        weapon->SetCorrection(c.weaponAtBottom ? weapon->GetCorrectionFloor() : 2);
        shield->SetCorrection(1);
        if (c.blessedWeapon)
            weapon->SetStatus(kItemBlessed);
        const std::int32_t weaponBefore = weapon->GetCorrection(), shieldBefore = shield->GetCorrection();
        // Read before the trap acts, because the message must name the item as it was before the
        // loss.
        const std::string weaponName = weapon->GetDisplayName(), shieldName = shield->GetDisplayName();
        CTrapImpl* trap = LayTrap(CTrapImpl::Rust, *player);
        // The coin is drawn first, even when the item it picks turns out not to rust; the removal
        // roll follows.
        random.Queue({c.coin, 99});
        const auto texts = Texts(Spring(trap));
        random.ExpectAllDrawn();
        EXPECT_EQ(weapon->GetCorrection(), weaponBefore - (c.weaponRusts ? 1 : 0));
        EXPECT_EQ(shield->GetCorrection(), shieldBefore - (c.shieldRusts ? 1 : 0));
        if (c.weaponRusts)
            EXPECT_EQ(texts.back(), FormatLine("%sに、攻撃力が1さがった！", weaponName.c_str()));
        else if (c.shieldRusts)
            EXPECT_EQ(texts.back(), FormatLine("%sに、防御力が1さがった！", shieldName.c_str()));
        else
            EXPECT_EQ(texts.back(), kNothing);
        manager.ClearAll(false);
    }
}

TEST_F(TrapBelongings, RealizationSellsOneLooseItemWithItsContentsIntoACappedPurseButNeverMoneyOrWornThings)
{
    Build(kRoom);
    // The worn shield and both kinds of money must be passed over, which leaves the container as
    // the one thing that can be sold.
    Worn(Shield, {});
    Carry(Other, kOtherMoney);
    Carry(Other, kOtherEndowedMoney);
    auto* gap = static_cast<CSukimaImpl*>(Carry(Sukima, 2));
    gap->SetCapacity(2);
    IItemImpl* inside = registry->CreateItem(Other, 3);
    ASSERT_EQ(gap->Insert(inside), inside);
    gap->SetUnpaid();
    // Read while the container still exists. The total takes in its contents, and it is needed
    // later for the debt.
    const std::int32_t price = gap->GetTotalPrice();
    ASSERT_GT(price, 0);
    // Leaves room for just 5 more, so a higher price has to be cut off at the limit.
    purse = CRealizationTrap::kPurseLimit - 5;
    CTrapImpl* trap = LayTrap(CTrapImpl::Realization, *player);
    const std::string name = gap->GetDisplayName();
    // With a single candidate any number picks it, so the 7 has no meaning of its own.
    random.Queue({7, 99}); // the only candidate, then the removal
    const auto texts = Texts(Spring(trap));
    random.ExpectAllDrawn();
    EXPECT_EQ(texts.back(), FormatLine("%sは、お金に変えられてしまった！", name.c_str()));
    EXPECT_EQ(purse, CRealizationTrap::kPurseLimit);
    // The shop is owed the full price, although the purse could take no more than 5 of it.
    EXPECT_EQ(mapHost.ShopDebt, price);
    const auto& listed = registry->Items();
    // The contents are sold along with the container, so both must be gone from the registry. The
    // search compares addresses and does not follow them.
    EXPECT_EQ(std::find(listed.begin(), listed.end(), inside), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), static_cast<IItemImpl*>(gap)), listed.end());
    // The shield and the two money items are left.
    EXPECT_EQ(InventoryOf(*player).Items().size(), 3u);

    // A worn GuardSteal keeps everything.
    Carry(Drug, 0);
    Worn(Amulet, {kGuardSteal});
    CTrapImpl* guarded = LayTrap(CTrapImpl::Realization, *player); // the first one is gone
    // No candidate is drawn when the ability applies, so the removal roll stands alone.
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(guarded)).back(), kNothing);
    // The three items from before plus the drug and the amulet.
    EXPECT_EQ(InventoryOf(*player).Items().size(), 5u);
}

TEST_F(TrapBelongings, ForgettingHidesKnownNamesUnlessRecordingIsWorn)
{
    Build(kRoom);
    registry->IdentifyKind(Drug, 1);
    // The kind must be known at the start; otherwise finding it hidden at the end would prove
    // nothing.
    ASSERT_FALSE(registry->IsKindHidden(Drug, 1));
    IItemImpl* amulet = Worn(Amulet, {kRecording});
    CTrapImpl* kept = LayTrap(CTrapImpl::Forgetting, *player);
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(kept)).back(), "識別された アイテム名を、忘れることはなかった。");
    EXPECT_FALSE(registry->IsKindHidden(Drug, 1));

    // Taken off before it is removed, so that the player does not go on wearing an item it no
    // longer carries.
    player->UnequipAmulet();
    InventoryOf(*player).Remove(amulet);
    CTrapImpl* trap = LayTrap(CTrapImpl::Forgetting, *player);
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(trap)).back(), "識別されたアイテム名を、忘れてしまった！");
    EXPECT_TRUE(registry->IsKindHidden(Drug, 1));
}

// Rooms 0 and 1, joined by a corridor.
const std::vector<std::string> kTwoRooms = {
    "HHHHHHHHHH",
    "H...HHH..H",
    "H.@.+++..H",
    "H...HHH..H",
    "HHHHHHHHHH",
};

TEST_F(TrapBelongings, TheSukimaTrapShowsFromTheStartAndSendsOneLooseItemToACellOfOneRoom)
{
    // Made directly and not laid on a floor, which shows that the trap is visible from its
    // creation and not through being placed.
    auto* made = static_cast<CTrapImpl*>(registry->CreateItem(Trap, CTrapImpl::Sukima));
    EXPECT_EQ(made->revealed, 1);

    Build(kTwoRooms);
    IItemImpl* shield = Worn(Shield, {});
    IItemImpl* loose = Carry(Drug, 0);
    CTrapImpl* trap = LayTrap(CTrapImpl::Sukima, *player);
    // The only loose item; room 1 (7..8 x 1..3, six cells); its fourth cell (8, 2); the trap stays.
    random.Queue({5, 1, 3, 99});
    const auto texts = Texts(Spring(trap));
    RunActions();
    random.ExpectAllDrawn();
    EXPECT_FALSE(Lists(texts, kNothing));
    EXPECT_TRUE(Carries(shield));
    EXPECT_FALSE(Carries(loose));
    const auto at = LyingAt(loose);
    ASSERT_TRUE(at);
    // The free cells are counted row by row: index 0 is (7, 1), 1 is (8, 1), 2 is (7, 2) and 3 is
    // (8, 2).
    EXPECT_EQ(at->x, 8);
    EXPECT_EQ(at->y, 2);

    // With only the worn shield left, nothing is sent.
    CTrapImpl* again = Relay(trap, CTrapImpl::Sukima);
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(again)).back(), kNothing);
}

TEST_F(TrapBelongings, TheSukimaTrapTriesOneRoomOnlyAndNoneOnAFloorWithoutRooms)
{
    // Room 1 is full of items: nothing is sent, and room 0 is not tried.
    BuildWith(kTwoRooms, {
                             "          ",
                             "       ii ",
                             "       ii ",
                             "       ii ",
                             "          ",
                         });
    IItemImpl* loose = Carry(Drug, 0);
    CTrapImpl* trap = LayTrap(CTrapImpl::Sukima, *player);
    // The item and room 1 are drawn, then the removal. There is no draw for a cell because the
    // room has none free, and a second try with room 0 would have needed further draws.
    random.Queue({0, 1, 99});
    EXPECT_EQ(Texts(Spring(trap)).back(), kNothing);
    random.ExpectAllDrawn();
    EXPECT_TRUE(Carries(loose));
    manager.ClearAll(false);

    // A floor of two corridor cells. The player is placed through the second layer, so that the
    // cell below can be a corridor.
    BuildWith({"HHHH", "H++H", "HHHH"}, {"    ", " @  ", "    "});
    Carry(Drug, 0);
    CTrapImpl* corridor = LayTrap(CTrapImpl::Sukima, *player);
    // Without rooms the trap stops before choosing an item, so just the removal roll is drawn.
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(corridor)).back(), kNothing);
    random.ExpectAllDrawn();
}

TEST_F(TrapBelongings, TheWonderTrapDropsAsManyLooseItemsAsItMayAroundTheActor)
{
    Build(kRoom);
    IItemImpl* shield = Worn(Shield, {});
    IItemImpl* first = Carry(Drug, 0);
    IItemImpl* second = Carry(Drug, 1);
    CTrapImpl* trap = LayTrap(CTrapImpl::Wonder, *player);
    // Shuffled as they are; six to drop, but only two are loose; the trap stays.
    random.Queue({0});
    // The number of items to drop is a draw from 3 to 6, here answered with 6. It is an upper
    // bound: with two loose items, two are dropped and no error follows.
    random.QueueRange(3, 6, 6);
    random.Queue({99});
    const auto texts = Texts(Spring(trap));
    RunActions();
    random.ExpectAllDrawn();
    EXPECT_TRUE(Carries(shield));
    // The trap holds the actor's own cell: the first free cells of the pattern are east, then west.
    const auto a = LyingAt(first), b = LyingAt(second);
    ASSERT_TRUE(a && b);
    // The player stands at (2, 2), so the first item lands at (3, 2) and the second at (1, 2).
    EXPECT_EQ((std::array<std::int32_t, 4>{a->x, a->y, b->x, b->y}), (std::array<std::int32_t, 4>{3, 2, 1, 2}));
    EXPECT_FALSE(Lists(texts, kNothing));
}

TEST_F(TrapBelongings, TheWonderTrapSurroundedByItemsDropsNothingAndSaysNoMore)
{
    // The room has 25 cells. Items lie on 24 of them and the trap takes the player's own, so there
    // is no place left for a drop.
    BuildWith(
        {
            "HHHHHHH",
            "H.....H",
            "H.....H",
            "H..@..H",
            "H.....H",
            "H.....H",
            "HHHHHHH",
        },
        {
            "       ",
            " iiiii ",
            " iiiii ",
            " ii ii ",
            " iiiii ",
            " iiiii ",
            "       ",
        });
    IItemImpl* loose = Carry(Drug, 0);
    CTrapImpl* trap = LayTrap(CTrapImpl::Wonder, *player);
    // One loose item needs no shuffle draw, unlike the two above. The number to drop is still
    // drawn, though nothing can be placed.
    random.QueueRange(3, 6, 3);
    random.Queue({99});
    const auto texts = Texts(Spring(trap));
    random.ExpectAllDrawn();
    // The line announcing the trap stands alone: here even the usual line saying that nothing
    // happened is missing.
    EXPECT_EQ(texts, (std::vector<std::string>{Caught(trap)}));
    EXPECT_TRUE(Carries(loose));
}

TEST_F(TrapBelongings, ADroppedContainerBurstsOneTimeInTenAndSpillsWhatItHolds)
{
    // The roll is taken modulo 100 and must be below 10 to burst the container. 109 gives 9 and
    // bursts it, 110 gives 10 and does not.
    for (const std::uint32_t roll : {109u, 110u}) {
        SCOPED_TRACE(roll);
        Build(kRoom);
        auto* gap = static_cast<CSukimaImpl*>(Carry(Sukima, CSukimaImpl::StrengthenSukima));
        gap->SetCapacity(2);
        IItemImpl* inside = registry->CreateItem(Drug, 0);
        ASSERT_EQ(gap->Insert(inside), inside);
        CTrapImpl* trap = LayTrap(CTrapImpl::Wonder, *player);
        // Asks for three drops, but the container is the one loose item, so a single burst roll
        // follows.
        random.QueueRange(3, 6, 3);
        random.Queue({roll, 99});
        // How many numbers the spill needs is not of interest here, so this test also leaves out
        // the check that all were drawn.
        random.AnswerWhenEmpty(0); // the spill's own draws
        Spring(trap);
        RunActions();
        const auto& listed = registry->Items();
        // Compares addresses alone, since the container may have been destroyed by now.
        const bool containerLeft = std::find(listed.begin(), listed.end(), static_cast<IItemImpl*>(gap)) != listed.end();
        if (roll % 100 < 10) {
            EXPECT_FALSE(containerLeft) << "the burst container is gone";
            EXPECT_TRUE(LyingAt(inside)) << "what it held lies on the floor";
        } else {
            ASSERT_TRUE(containerLeft);
            EXPECT_TRUE(LyingAt(gap));
            // Index 0 means that the drug is still the first item inside, so landing on the floor
            // did not empty the container.
            EXPECT_EQ(gap->IndexOf(inside), 0) << "it holds its contents still";
        }
        manager.ClearAll(false);
    }
}

TEST_F(TrapBelongings, DroppedDetonatingPowderGoesOffOneTimeInFiveAndIsThenDestroyed)
{
    // Either side of the limit of 20 after the modulo: 119 gives 19 and explodes, 120 gives 20 and
    // stays quiet.
    for (const std::uint32_t roll : {119u, 120u}) {
        SCOPED_TRACE(roll);
        Build(kRoom);
        // The fixture is shared by both rounds, so the first round's explosion would otherwise
        // still be listed in the second.
        blasts.clear();
        IItemImpl* powder = Carry(Drug, kDetonatingPowder);
        CTrapImpl* trap = LayTrap(CTrapImpl::Wonder, *player);
        random.QueueRange(3, 6, 3);
        random.Queue({roll, 99});
        Spring(trap);
        RunActions();
        random.ExpectAllDrawn();
        const auto& listed = registry->Items();
        const bool destroyed = std::find(listed.begin(), listed.end(), powder) == listed.end();
        if (roll % 100 < 20) {
            ASSERT_EQ(blasts.size(), 1u);
            // The blast is centred where the powder landed, on the first free cell east of the
            // player at x = 2, and not on the player.
            EXPECT_EQ(blasts[0].centre.x, 3);
            EXPECT_EQ(blasts[0].radius, 1);
            EXPECT_EQ(blasts[0].cause, 203);
            // The recorder does not touch the item it is given, so the powder's removal comes from
            // the code that started the explosion.
            EXPECT_TRUE(destroyed);
        } else {
            EXPECT_TRUE(blasts.empty());
            EXPECT_TRUE(LyingAt(powder));
        }
        // Clears the floor's objects before the next round builds its own.
        manager.ClearAll(false);
    }
}

} // namespace
