// The kinds that take, spoil or change items: Hina, Minoriko, Nazrin, Nitori, Ran, Yukari and
// Yuyuko, on a floor with the registry's real items. Their specials run through the real
// attack action; catches through the real throw; records through a real save.

#include "game/actions/items/ItemActionFloor.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "characters/thieves/BadLuckCurseWeapon.h"
#include "characters/CharacterKit.h"
#include "characters/thieves/BadLuckWeakness.h"
#include "characters/thieves/Dowsing.h"
#include "characters/thieves/Fertility.h"
#include "characters/thieves/Hina.h"
#include "characters/thieves/Nazrin.h"
#include "characters/thieves/Nitori.h"
#include "characters/thieves/StealItem.h"
#include "characters/thieves/StripWeapon.h"
#include "characters/thieves/Voracity.h"
#include "characters/thieves/Yuyuko.h"
#include "dungeon/landforms/LandformTable.h"
#include "game/actions/items/CThrowAction.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/TimedSteps.h"
#include "game/turns/HitSteps.h"
#include "items/kinds/CFoodImpl.h"
#include "support/RecordReader.h"
#include "support/RecordingTurnHooks.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Sets one thief at a time against a player with real items and checks what is taken, spoiled or
// changed, and what is left alone. Most tests place the actor with Beside and then either play the
// whole attack action through Run or call Begin, Execute and the effect by hand to look between
// the steps. Dice come from the run's random source, which tests replace with a scripted one. Some
// tests rebuild the whole floor for each case with TearDown and SetUp, after which references to
// old actors and items are dead.
constexpr std::int32_t kDangerousTalisman = 18;
// Ability numbers as SetAbilityList takes them.
constexpr std::int16_t kItemThievesTestGuardSteal = 51, kItemThievesTestHeavy = 52, kApotropaic = 62;

std::int32_t ItemThievesTestKind(eActorType kind) { return static_cast<std::int32_t>(kind); }

class ItemThievesTest : public ItemActionFloor {
protected:
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        // Some tests call SetUp again for each case while this recorder lives on, so deaths of an
        // earlier case have to be cleared here.
        deaths.deaths.clear();
        rig->objects.ActorKind().run.turns = &deaths;
        // A lit room with the player in the middle and room around.
        Build({
            "HHHHHHHHH",
            "H.......H",
            "H.......H",
            "H...@...H",
            "H.......H",
            "H.......H",
            "HHHHHHHHH",
        });
    }
    CActor& Player() { return Actor('@'); }
    /// A character of the kind and rank byte next to the player, facing it.
    CActor& Beside(eActorType kind, std::int32_t rank, std::int32_t category = kActorEnemy, GridPoint at = {3, 3})
    {
        CActor& actor = rig->Place(ItemThievesTestKind(kind), category, at, rank);
        CAttackMethod::FaceTarget(&actor, &Player(), true);
        return actor;
    }
    /// The method runs on the target through the attack action, played to its end; the lines
    /// logged meanwhile.
    std::vector<std::string> Run(CActor& user, IGameObj& target, std::int32_t entry)
    {
        const std::size_t before = rig->log.lines.size();
        CAttackAction action(&user, &target, user.GetBehaviour()->GetAttack(entry));
        if (Prepare(action))
            PlayAction(action);
        std::vector<std::string> lines;
        for (std::size_t i = before; i < rig->log.lines.size(); ++i)
            lines.push_back(rig->log.lines[i].text);
        return lines;
    }
    /// A worn weapon or shield of the player's with its correction.
    IItemImpl* Wear(std::int32_t category, std::int32_t correction = 0, std::uint16_t status = 0)
    {
        IItemImpl* item = Give(Player(), category, 0);
        item->SetCorrection(correction);
        item->SetStatus(status);
        if (category == Weapon)
            Player().EquipWeapon(item);
        else if (category == Shield)
            Player().EquipShield(item);
        else
            Player().EquipAmulet(item);
        return item;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::string Name(const IItemImpl* item) { return item->GetDisplayName(); }
    /// The floor written (the registry first, which numbers the items), cleared and read back;
    /// the kind's behaviour record before and after.
    void SaveLoadSave(eActorType kind, Serializer& before, Serializer& after)
    {
        Serializer items;
        // These bytes are not read back. The call is made for the serial numbers it gives the
        // items, by which the actors' records name them.
        registry->Save(items);
        Loaded(kind)->GetBehaviour()->Save(before);
        Serializer floor;
        rig->objects.Save(floor);
        rig->objects.ClearAll(false);
        Deserializer in = test::RecordReader(floor.Bytes);
        rig->objects.Load(in);
        // An ASSERT in a helper leaves only the helper, not the test. That is why callers check
        // Loaded for null themselves.
        ASSERT_FALSE(in.Failed());
        ASSERT_NE(Loaded(kind), nullptr);
        Loaded(kind)->GetBehaviour()->Save(after);
    }
    // Returns the first actor of the kind in the manager's order, or null if there is none. With
    // two of a kind on the floor it would not tell them apart.
    CActor* Loaded(eActorType kind)
    {
        for (IGameObj* object = rig->objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
            if (static_cast<CActor*>(object)->status.type == ItemThievesTestKind(kind))
                return static_cast<CActor*>(object);
        return nullptr;
    }

    RecordingTurnHooks deaths;
};

TEST_F(ItemThievesTest, EveryKindBuildsAtEveryRankByteWithItsList)
{
    struct Case {
        eActorType kind;
        std::size_t attacks;
    };
    const Case cases[] = {{eActorType::Hina, 3},   {eActorType::Minoriko, 2}, {eActorType::Nazrin, 2},
                          {eActorType::Nitori, 1}, {eActorType::Ran, 2},      {eActorType::Yukari, 2},
                          {eActorType::Yuyuko, 2}};
    // Ranks 0 to 6 use columns 1 to 7, the full width of the room. The list of attacks has the
    // same length at each rank, including those above the five that other tests here tell apart.
    for (const Case& c : cases)
        for (std::int32_t rank = 0; rank <= 6; ++rank) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " rank " << rank);
            CActor& actor = rig->Place(ItemThievesTestKind(c.kind), kActorEnemy, {1 + rank, 1}, rank);
            EXPECT_EQ(actor.GetBehaviour()->attacks.size(), c.attacks);
            rig->map.RetireObject(&actor);
        }
}

TEST_F(ItemThievesTest, BuildersSetTheirBodies)
{
    CActor& hina = Beside(eActorType::Hina, 2);
    EXPECT_TRUE(hina.conditions.IsActive(Float));
    EXPECT_TRUE(hina.status.raceBits & RaceBit(RaceGod));
    EXPECT_EQ(hina.passability[TerrainWater] & 1, 1);

    CActor& yuyuko = Beside(eActorType::Yuyuko, 0, kActorEnemy, {5, 3});
    // Yuyuko may enter walls, blocked cells and water. For walls the diagonal bit must be set as
    // well as the lowest one.
    for (TerrainClass terrain : {TerrainWall, TerrainBlocked, TerrainWater})
        EXPECT_EQ(yuyuko.passability[terrain] & 1, 1) << terrain;
    EXPECT_TRUE(static_cast<std::uint32_t>(yuyuko.passability[TerrainWall]) & kPassDiagonalBit);
    // An exact comparison: each of her attacks carries this flag and no other.
    for (const auto& attack : yuyuko.GetBehaviour()->attacks)
        EXPECT_EQ(attack->flags, CAttackMethod::kNoPassTest);

    // The category decides the body here, not only the side: as an enemy Yukari floats and Nitori
    // is hidden, as a non-player neither holds.
    CActor& guest = rig->Place(ItemThievesTestKind(eActorType::Yukari), kActorNonPlayer, {1, 1});
    EXPECT_FALSE(guest.conditions.IsActive(Float)) << "a non-player Yukari stands";
    CActor& enemyYukari = rig->Place(ItemThievesTestKind(eActorType::Yukari), kActorEnemy, {1, 5});
    EXPECT_TRUE(enemyYukari.conditions.IsActive(Float));
    CActor& nitori = rig->Place(ItemThievesTestKind(eActorType::Nitori), kActorEnemy, {7, 1});
    EXPECT_TRUE(nitori.conditions.IsActive(Stealth));
    CActor& friendlyNitori = rig->Place(ItemThievesTestKind(eActorType::Nitori), kActorNonPlayer, {7, 5});
    EXPECT_FALSE(friendlyNitori.conditions.IsActive(Stealth));
    // Without the enemy category there is no catch list at all, so code that uses Caught must
    // allow for null.
    EXPECT_EQ(static_cast<Nitori*>(friendlyNitori.GetBehaviour())->Caught(), nullptr);
}

TEST_F(ItemThievesTest, HinaWeakensOnlyWhatHerRankReaches)
{
    CActor& hina = Beside(eActorType::Hina, 1); // Rank02
    CAttackMethod& weakening = *hina.GetBehaviour()->GetAttack(1);
    // Nothing is worn yet, so there is nothing to weaken.
    EXPECT_FALSE(weakening.CanUseOn(&hina, &Player()));
    Wear(Shield);
    EXPECT_FALSE(weakening.CanUseOn(&hina, &Player())) << "a shield is not hers to reach at Rank02";
    // Only the rank byte is changed and the attacks are not rebuilt, so the method has to read the
    // rank each time it is asked.
    hina.status.rank = 2; // Rank03
    EXPECT_TRUE(weakening.CanUseOn(&hina, &Player()));
    // The shield comes off before the weapon goes on, so that the answer depends on the weapon
    // alone.
    Player().UnequipShield();
    Wear(Weapon);
    EXPECT_FALSE(weakening.CanUseOn(&hina, &Player())) << "a weapon is not hers to reach at Rank03";
    // The weapon is still worn, yet the lowest rank reaches nothing.
    hina.status.rank = 0;
    EXPECT_FALSE(weakening.CanUseOn(&hina, &Player()));
}

TEST_F(ItemThievesTest, HinaWeakeningByRankAndBlessing)
{
    struct Case {
        std::int32_t rank;
        std::int32_t category;
        bool blessed;
        bool staysBlessed;
        std::int32_t correction;
        std::vector<const char*> lines; // after the opening line, %s the item's name
    };
    // A blessing gives three outcomes. At rank 2 it holds and the item is untouched, at rank 3 it
    // is lost but the correction stays 0, and at rank 4 it is lost and the correction falls to -1
    // in the same strike.
    const Case cases[] = {
        {1, Weapon, false, false, -1, {"%sは攻撃力が%dさがった！"}},
        {2, Shield, false, false, -1, {"%sは防御力が%dさがった！"}},
        {2, Shield, true, true, 0, {"しかし、%sは加護により呪いを退けた！"}},
        {3, Weapon, true, false, 0, {"%sは神に見はなされた！"}},
        {4, Weapon, true, false, -1, {"%sは神に見はなされた！", "%sは攻撃力が%dさがった！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " blessed " << c.blessed);
        TearDown();
        SetUp();
        IItemImpl* item = Wear(c.category, 0, c.blessed ? kItemBlessed : 0);
        CActor& hina = Beside(eActorType::Hina, c.rank);
        const std::string name = Name(item); // as it was when she struck
        const std::vector<std::string> lines = Run(hina, Player(), 1);
        std::vector<std::string> expected{TimedSteps::Format("%sから厄があふれ出す！", hina.GetName())};
        // Each format gets the name and the amount 1. Lines without a number simply ignore the
        // second argument.
        for (const char* line : c.lines)
            expected.push_back(TimedSteps::Format(line, name.c_str(), 1));
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(item->GetCorrection(), c.correction);
        EXPECT_EQ(item->HasStatus(kItemBlessed), c.staysBlessed);
    }
}

TEST_F(ItemThievesTest, ApotropaicRepelsEachItemAndOneRollInFiveSpoilsTheAmulet)
{
    IItemImpl* weapon = Wear(Weapon);
    IItemImpl* amulet = Wear(Amulet);
    amulet->SetAbilityList({kApotropaic});
    const std::string amuletName = Name(amulet);
    // The amulet's ability protects the weapon here, so the item that is struck and the item that
    // carries the protection are different ones.
    CActor& hina = Beside(eActorType::Hina, 4); // Rank05: weapon then shield (no shield worn)
    ScriptedRandom rolls;
    // Queues a 20 for the draw from 1 to 100, a roll that lies within the one in five and so
    // spoils the amulet.
    rolls.QueueRange(1, 100, 20);
    // The old source is kept and put back below, because the scripted one is a local variable and
    // must not be used after the test ends.
    Kavra::Random::IKavraRandomGenerator* game = rig->objects.ActorKind().run.random;
    rig->objects.ActorKind().run.random = &rolls;
    auto* weakening = static_cast<BadLuckWeakness*>(hina.GetBehaviour()->GetAttack(1));
    // The three steps are called by hand, in the order the action would need: Begin names user and
    // target, Execute picks the items, ApplyEffect changes them.
    weakening->Begin(&hina, &Player(), nullptr);
    ASSERT_TRUE(weakening->Execute());
    weakening->ApplyEffect();
    rig->objects.ActorKind().run.random = game;

    EXPECT_EQ(weapon->GetCorrection(), 0) << "repelled, not weakened";
    IItemImpl* talisman = nullptr;
    // The amulet was replaced by a new item, so the talisman has to be looked up by category. The
    // old pointer must not be used any more.
    for (IItemImpl* item : itemHost.InventoryItems(Player()))
        if (item->GetCategory() == Amulet)
            talisman = item;
    ASSERT_NE(talisman, nullptr);
    EXPECT_EQ(talisman->GetKind(), kDangerousTalisman);
    EXPECT_FALSE(talisman->HasStatus(kItemEquipped));
    // The talisman lies in the inventory without being worn, which leaves the amulet place empty.
    EXPECT_EQ(Player().GetAmulet(), nullptr);
    EXPECT_EQ(Lines().back(), TimedSteps::Format("%sは、%sに、変わってしまった！", amuletName.c_str(), Name(talisman).c_str()));
}

TEST_F(ItemThievesTest, ApotropaicOnTheWeaponRepelsWithoutTouchingThePlainAmulet)
{
    IItemImpl* weapon = Wear(Weapon);
    weapon->SetAbilityList({kApotropaic});
    IItemImpl* amulet = Wear(Amulet);
    CActor& hina = Beside(eActorType::Hina, 1);
    ScriptedRandom rolls;
    // A roll of 1 would spoil a protecting amulet. Here the weapon carries the ability itself, so
    // the plain amulet stays worn and unchanged.
    rolls.QueueRange(1, 100, 1);
    rig->objects.ActorKind().run.random = &rolls;
    // Called directly on the weapon, without a strike, so the log holds the repelling line and
    // nothing else.
    Hina::RepelBadLuck(Player(), *weapon);
    rig->objects.ActorKind().run.random = &rig->game.GetRandom();
    (void)hina;
    EXPECT_EQ(Player().GetAmulet(), amulet);
    EXPECT_EQ(Lines(), (std::vector<std::string>{TimedSteps::Format("しかし、%sは加護により呪いを退けた！", Name(weapon).c_str())}));
}

// Repelling the weapon's curse turns the amulet into a talisman, which destroys it: the curse
// picked for the amulet next finds nothing to touch.
TEST_F(ItemThievesTest, AnAmuletSpoiledByOneRepelIsNotCursedAfterwards)
{
    IItemImpl* weapon = Wear(Weapon);
    Wear(Amulet)->SetAbilityList({kApotropaic});
    CActor& hina = Beside(eActorType::Hina, 4); // Rank05: both worn items are picked
    // The one shuffle draw keeps the worn order: the weapon first, then the amulet.
    auto& shuffle = rig->game.GetRandom();
    for (std::uint32_t seed = 1;; ++seed) {
        shuffle.Seed(seed);
        // A copy is advanced to look at the next number. The generator itself keeps that draw for
        // Execute.
        auto peek = shuffle;
        // The first seed whose next number is even ends the search, as an even draw leaves the two
        // items in the order they had.
        if (peek.Next() % 2 == 0)
            break;
    }
    ScriptedRandom rolls;
    rolls.AnswerWhenEmpty(0); // every repel also spoils the amulet
    rig->objects.ActorKind().run.random = &rolls;
    auto* curse = static_cast<BadLuckCurseWeapon*>(hina.GetBehaviour()->GetAttack(2));
    curse->Begin(&hina, &Player(), nullptr);
    ASSERT_TRUE(curse->Execute());
    // Both items are already chosen before the first effect. ApplyEffect therefore meets an entry
    // whose item has been destroyed in the meantime and has to pass over it.
    ASSERT_EQ(curse->Results().size(), 2u);
    ASSERT_EQ(curse->Results()[0].item, weapon);
    // Read before ApplyEffect, which destroys the amulet. Its name is still needed for the
    // expected line.
    const std::string amuletName = Name(curse->Results()[1].item);
    curse->ApplyEffect();
    rig->objects.ActorKind().run.random = &rig->game.GetRandom();

    EXPECT_FALSE(weapon->HasStatus(kItemCursed));
    ASSERT_EQ(Player().GetAmulet(), nullptr);
    IItemImpl* talisman = nullptr;
    for (IItemImpl* item : itemHost.InventoryItems(Player()))
        if (item->GetCategory() == Amulet)
            talisman = item;
    ASSERT_NE(talisman, nullptr);
    EXPECT_FALSE(talisman->HasStatus(kItemCursed));
    // The whole log is compared, so a cursing line for the amulet or the talisman would show up as
    // an extra entry.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           Hina::OpeningLine(hina),
                           TimedSteps::Format("しかし、%sは加護により呪いを退けた！", Name(weapon).c_str()),
                           TimedSteps::Format("%sは、%sに、変わってしまった！", amuletName.c_str(), Name(talisman).c_str()),
                       }));
}

TEST_F(ItemThievesTest, HinaCursesWhatIsWornAndOnlyOnThePlayer)
{
    IItemImpl* weapon = Wear(Weapon);
    CActor& hina = Beside(eActorType::Hina, 4);
    const std::vector<std::string> lines = Run(hina, Player(), 2);
    EXPECT_TRUE(weapon->HasStatus(kItemCursed));
    EXPECT_TRUE(Has(lines, TimedSteps::Format("%sは、呪われた！", Name(weapon).c_str())));

    // The partner carries nothing, and both moves report false from Execute for a target that is
    // not the player.
    CActor& partner = rig->Place(0, kActorFriend, {5, 3});
    auto* curse = static_cast<BadLuckCurseWeapon*>(hina.GetBehaviour()->GetAttack(2));
    curse->Begin(&hina, &partner, nullptr);
    EXPECT_FALSE(curse->Execute());
    auto* weakening = static_cast<BadLuckWeakness*>(hina.GetBehaviour()->GetAttack(1));
    weakening->Begin(&hina, &partner, nullptr);
    EXPECT_FALSE(weakening->Execute());
}

TEST_F(ItemThievesTest, FertilityTurnsAnEligibleItemIntoAWaffleAndBillsUnpaidGoods)
{
    // The floor's first room becomes the shop, so that the loss of unpaid goods leads to a debt
    // and a thief check.
    rig->map.ShopRoom = 0;
    CActor& minoriko = Beside(eActorType::Minoriko, 2); // Rank03: a big waffle
    CAttackMethod& fertility = *minoriko.GetBehaviour()->GetAttack(1);
    Wear(Weapon);
    Give(Player(), Other, 0);
    Give(Player(), Sukima, 0);
    // The three items are refused for different reasons: the weapon is worn, Other is not eligible
    // as a category, and Sukima needs a higher rank than 2.
    EXPECT_FALSE(fertility.CanUseOn(&minoriko, &Player())) << "worn, Other and (below Rank04) Sukima items";
    IItemImpl* goods = Give(Player(), Shield, 0);
    goods->SetUnpaid();
    const std::string name = Name(goods);
    EXPECT_TRUE(fertility.CanUseOn(&minoriko, &Player()));
    // The price and the name are read now, because the goods are destroyed when they turn into the
    // waffle.
    const std::int32_t price = goods->GetBuyPrice();
    const std::vector<std::string> lines = Run(minoriko, Player(), 1);
    EXPECT_FALSE(Registered(goods));
    // Slots 0 to 2 hold the weapon, the Other item and the Sukima item. The goods were in slot 3
    // and the waffle takes exactly that place.
    IItemImpl* waffle = Player().GetItemAt(3);
    ASSERT_NE(waffle, nullptr);
    EXPECT_EQ(waffle->GetCategory(), Food);
    EXPECT_EQ(waffle->GetKind(), kBigWaffle);
    EXPECT_EQ(rig->host.ShopDebt, price);
    EXPECT_GT(rig->host.ThiefChecks, 0);
    EXPECT_EQ(lines.back(), TimedSteps::Format("%sは%sを\n%sに変えた！", minoriko.GetName(), name.c_str(), Name(waffle).c_str()));

    CActor& partner = rig->Place(0, kActorFriend, {5, 3});
    Give(partner, Other, 0);
    auto* direct = static_cast<Fertility*>(minoriko.GetBehaviour()->GetAttack(1));
    // Called by hand to reach the case without an eligible item: Execute chooses nothing, and
    // Convert must cope with the null choice and log that there is nothing to change.
    direct->Begin(&minoriko, &partner, nullptr);
    direct->Execute();
    EXPECT_EQ(direct->Chosen(), nullptr);
    direct->Convert();
    EXPECT_EQ(Lines().back(), "ワッフルに変えるための、アイテムがない！");
}

TEST_F(ItemThievesTest, NazrinDowsesADepositUnderHerselfAndAHitEndsIt)
{
    CActor& nazrin = Beside(eActorType::Nazrin, 0);
    auto& behaviour = static_cast<Nazrin&>(*nazrin.GetBehaviour());
    CAttackMethod& dowsing = *behaviour.GetAttack(1);
    EXPECT_TRUE(dowsing.CanChoose(&nazrin));
    const std::vector<std::string> lines = Run(nazrin, Player(), 1);
    EXPECT_EQ(lines.back(), CharacterKit::Line("%sは、ダウジングをはじめた！", &nazrin));
    EXPECT_EQ(behaviour.mark, Nazrin::kDowsingMark);
    // The player is the target of the action, but the deposit is made on Nazrin's own cell.
    const IGameObj* landform = rig->map.GetCell(nazrin.cell.x, nazrin.cell.y)->Occupant(kGameObjLandform);
    ASSERT_NE(landform, nullptr);
    EXPECT_EQ(rig->host.LandformKind(landform), LandformKind::Deposit);
    EXPECT_FALSE(dowsing.CanChoose(&nazrin)) << "a landform lies on her cell";

    Serializer first, second;
    // From here on the old nazrin and behaviour references are dead, as the floor was cleared and
    // loaded again.
    SaveLoadSave(eActorType::Nazrin, first, second);
    EXPECT_EQ(second.Bytes, first.Bytes);
    CActor* loaded = Loaded(eActorType::Nazrin);
    ASSERT_NE(loaded, nullptr);
    auto& reloaded = static_cast<Nazrin&>(*loaded->GetBehaviour());
    EXPECT_EQ(reloaded.mark, Nazrin::kDowsingMark);
    // A hit built by hand and given straight to the loaded actor. It shows that the mark is not
    // just restored but still reacts to a hit, going back to 0.
    DamageRequest request;
    request.stat = 1;
    request.hitKind = 4;
    request.damageKind = 4;
    request.lost = 1;
    request.target = loaded;
    DamageResult result;
    result.hit = 1;
    loaded->ReceiveHit(result, request);
    EXPECT_EQ(reloaded.mark, 0);
}

// A change of kind rebuilds the user's moves while a special's list still plays: its timed
// step must not call into the move it came from, and still does its work for the user.
TEST_F(ItemThievesTest, ASpecialsTimedStepOutlivesItsMoveRebuiltByAChangeOfKind)
{
    struct Case {
        eActorType kind, becomes;
        std::int32_t rank;
    };
    for (const Case c : {Case{eActorType::Minoriko, eActorType::Nazrin, 2}, Case{eActorType::Nazrin, eActorType::Minoriko, 0}}) {
        SCOPED_TRACE(ItemThievesTestKind(c.kind));
        CActor& user = Beside(c.kind, c.rank);
        IItemImpl* goods = Give(Player(), Shield, 0);
        CAttackAction action(&user, &Player(), user.GetBehaviour()->GetAttack(1));
        // The action has to be shown. An unseen one would be applied at once, and there would be
        // no playing list to change the kind in.
        ASSERT_TRUE(Prepare(action)) << "shown";
        // The callback runs while the list plays. At frame 1 the kind changes, and with it the
        // attacks are rebuilt, so the method the action was made from no longer exists when its
        // timed step comes.
        PlayAction(action, [&](std::int32_t frame) {
            if (frame == 1)
                user.ChangeKind(ItemThievesTestKind(c.becomes), c.rank, 1);
        });
        // The result must be that of the old kind: the shield becomes food though the user is no
        // longer Minoriko, or a deposit appears though she is no longer Nazrin.
        if (c.kind == eActorType::Minoriko) {
            EXPECT_FALSE(Registered(goods));
            ASSERT_NE(Player().GetItemAt(0), nullptr);
            EXPECT_EQ(Player().GetItemAt(0)->GetCategory(), Food);
        } else {
            const IGameObj* landform = rig->map.GetCell(user.cell.x, user.cell.y)->Occupant(kGameObjLandform);
            ASSERT_NE(landform, nullptr);
            EXPECT_EQ(rig->host.LandformKind(landform), LandformKind::Deposit);
        }
        // Frees the cell beside the player for the second case.
        rig->map.RemoveObject(&user);
    }
}

// The same for the normal strike: its hit lands all the same, without what the move adds.
TEST_F(ItemThievesTest, AStrikesHitLandsWhenItsMoveIsRebuiltByAChangeOfKind)
{
    CActor& minoriko = Beside(eActorType::Minoriko, 0);
    auto& strike = static_cast<CStrikeAttack&>(*minoriko.GetBehaviour()->GetAttack(0));
    CAttackAction action(&minoriko, &Player(), &strike);
    const std::int32_t before = Player().status.hp;
    ASSERT_TRUE(Prepare(action)) << "shown";
    ASSERT_EQ(strike.HitRecords().size(), 1u);
    // Copied before playing, because the strike and its hit records go away when the kind changes.
    const std::int32_t lost = strike.HitRecords().front().total;
    // The hit must leave the player alive, so that the exact difference can be compared at the
    // end.
    ASSERT_LT(lost, before);
    PlayAction(action, [&](std::int32_t frame) {
        if (frame == 1)
            minoriko.ChangeKind(ItemThievesTestKind(eActorType::Nazrin), 0, 1);
    });
    EXPECT_EQ(Player().status.hp, before - lost);
}

TEST_F(ItemThievesTest, NitoriCatchesUpToHerLimitAndGrowsStronger)
{
    // By rank from 0 to 4: the three lowest ranks hold two catches, the next three and the highest
    // four.
    const std::int32_t limits[] = {2, 2, 2, 3, 4};
    for (std::int32_t rank = 0; rank < 5; ++rank) {
        CActor& nitori = rig->Place(ItemThievesTestKind(eActorType::Nitori), kActorEnemy, {1 + rank, 1}, rank);
        EXPECT_EQ(static_cast<Nitori*>(nitori.GetBehaviour())->CatchLimit(), limits[rank]) << rank;
        rig->map.RetireObject(&nitori);
    }

    // The tag table has to be there before the tag is made below.
    LoadTagTable();
    CActor& nitori = Beside(eActorType::Nitori, 3); // Rank04: three catches
    auto& behaviour = static_cast<Nitori&>(*nitori.GetBehaviour());
    nitori.SetBaseAttack(100);
    CActor& player = Player();
    constexpr std::int32_t kWest = 6, kReviveTag = 19;
    // Nitori stands at (3, 3), directly west of the player, so a throw to the west reaches her
    // first.
    auto throwAtHer = [&](IItemImpl* item) {
        CThrowAction action(&player, item, kWest, -1, nullptr);
        ASSERT_TRUE(Prepare(action));
        PlayAction(action);
    };
    throwAtHer(Give(player, Tag, kReviveTag));
    EXPECT_EQ(behaviour.CatchCount(), 0) << "a ReviveTag is never caught";

    IItemImpl* weapon = Give(player, Weapon, 0);
    IItemImpl* orb = Give(player, Orb, 1);
    IItemImpl* drug = Give(player, Drug, 0);
    IItemImpl* tooMany = Give(player, Drug, 1);
    // The item may be destroyed on landing, so it is looked up by number later instead of through
    // the pointer.
    const std::int32_t tooManySerial = tooMany->GetSerial(); // it may break where it lands
    for (IItemImpl* item : {weapon, orb, drug, tooMany})
        throwAtHer(item);
    // Weapon, orb and drug use up the limit of three, and the fourth throw passes. The merged orb
    // still counts as a catch, so the count is 3 while the list holds only two items.
    EXPECT_EQ(behaviour.CatchCount(), 3);
    ASSERT_NE(behaviour.Caught(), nullptr);
    EXPECT_EQ(behaviour.Caught()->Items(), (std::vector<IItemImpl*>{weapon, drug}));
    EXPECT_TRUE(weapon->HasAbility(1)) << "the orb merged into the weapon caught before it";
    EXPECT_FALSE(Registered(orb));
    const IItemImpl* flown = registry->FindBySerial(tooManySerial);
    EXPECT_TRUE(!flown || flown->GetHolderKind() != eItemHolder::Inventory) << "past her limit it flies on";
    // 100 becomes 175, then 306.25 rounded to 306, then 535.5 rounded to 536. Rounding only at the
    // end would give the same number here, but the stored value is whole after each catch.
    EXPECT_EQ(nitori.status.baseAttack, 536) << "100 x 1.75, three times, rounded each time";

    Serializer first, second;
    SaveLoadSave(eActorType::Nitori, first, second);
    EXPECT_EQ(second.Bytes, first.Bytes);
    CActor* loaded = Loaded(eActorType::Nitori);
    ASSERT_NE(loaded, nullptr);
    auto& reloaded = static_cast<Nitori&>(*loaded->GetBehaviour());
    // The count is saved apart from the list. Taken from the list it would come back as 2, and she
    // could catch one more than her limit.
    EXPECT_EQ(reloaded.CatchCount(), 3);
    ASSERT_NE(reloaded.Caught(), nullptr);
    EXPECT_EQ(reloaded.Caught()->Count(), 2);
}

TEST_F(ItemThievesTest, AtHerDeathCatchesGoIntoHerInventoryAndTheRestOntoTheFloor)
{
    CActor& nitori = Beside(eActorType::Nitori, 4);
    auto& behaviour = static_cast<Nitori&>(*nitori.GetBehaviour());
    // Her inventory has 20 places, so 19 items leave a single free one, slot 19.
    for (std::int32_t n = 0; n < 19; ++n)
        nitori.PutInInventory(registry->CreateItem(Other, 0));
    IItemImpl* first = registry->CreateItem(Weapon, 0);
    IItemImpl* second = registry->CreateItem(Shield, 0);
    behaviour.Caught()->Add(first);
    behaviour.Caught()->Add(second);
    // The list is released from its end: the shield, added last, gets the free slot, and the
    // weapon goes to the floor. Afterwards the list itself is gone.
    EXPECT_TRUE(behaviour.MayDie(DeadInfo{}));
    EXPECT_EQ(behaviour.Caught(), nullptr);
    EXPECT_EQ(nitori.GetItemAt(19), second) << "the last catch first";
    EXPECT_EQ(first->GetHolderKind(), eItemHolder::Floor) << "no room left: it lands by her";
}

TEST_F(ItemThievesTest, HerCatchesAreHeldByTheirListAndReleasedOnAChangeOfKindOrSide)
{
    const struct {
        const char* what;
        bool kindChange;
    } cases[] = {{"another kind", true}, {"a non-player character", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CActor& nitori = Beside(eActorType::Nitori, 4);
        auto& behaviour = static_cast<Nitori&>(*nitori.GetBehaviour());
        IItemImpl* kept = registry->CreateItem(Weapon, 0);
        IItemImpl* taken = registry->CreateItem(Shield, 0);
        behaviour.Caught()->Add(kept);
        behaviour.Caught()->Add(taken);
        // The owner is Nitori even though the item is not in her inventory. Owner and holding list
        // are two separate things.
        EXPECT_EQ(kept->GetOwner(), &nitori);
        // Destroyed through the registry, an item leaves the list it is in, not her inventory.
        registry->DestroyItem(taken, false);
        ASSERT_EQ(behaviour.Caught()->Count(), 1);
        if (c.kindChange) {
            // A new kind discards the old behaviour, so the reference taken above must not be used
            // after this call.
            nitori.SetActorType(ItemThievesTestKind(eActorType::Ran), false, false);
        } else {
            // Changing the category alone does not rebuild anything here. The attacks are cleared
            // and built again, and after that the catches are in her inventory.
            nitori.SetCategory(kActorNonPlayer);
            behaviour.ClearAttacks();
            behaviour.BuildAttacks();
        }
        if (c.kindChange)
            EXPECT_FALSE(Registered(kept)) << "gone with the old kind's belongings, not left held by nothing";
        else
            EXPECT_EQ(InventoryOf(nitori).IndexOf(kept), 0) << "released into her own inventory";
        rig->map.RemoveObject(&nitori);
    }
}

TEST_F(ItemThievesTest, NitoriRecordOfAnOldFormatSkipsFourBytesAndABadSerialFailsTheLoad)
{
    CActor& nitori = Beside(eActorType::Nitori, 0);
    IActorImpl& behaviour = *nitori.GetBehaviour();
    // Her record after the base's: the given words, read back in the format.
    auto load = [&](std::vector<std::uint32_t> words, std::uint32_t format) {
        Serializer out;
        behaviour.IActorImpl::Save(out);
        for (std::uint32_t word : words)
            out.WriteDword(word);
        // The reader is returned to the caller, who checks both its failure flag and how far it
        // has read.
        auto in = std::make_unique<Deserializer>();
        in->Bytes = out.Bytes;
        in->Version = format;
        behaviour.Load(*in);
        return in;
    };
    // In the old format the first word is passed over and the second is left unread. Getting 77
    // from the next read proves that exactly four bytes were skipped.
    auto old = load({0xDEADBEEF, 77}, 0x10000);
    EXPECT_FALSE(old->Failed());
    EXPECT_EQ(old->ReadInt(), 77);
    EXPECT_EQ(static_cast<Nitori&>(behaviour).CatchCount(), 0);

    auto bad = load({1, 1, 9999}, 0x10009); // one catch whose serial names no item
    EXPECT_TRUE(bad->Failed());
    // A serial without an item fails the whole load, and no entry, not even a null one, is left in
    // the list.
    EXPECT_EQ(static_cast<Nitori*>(nitori.GetBehaviour())->Caught()->Count(), 0);
}

TEST_F(ItemThievesTest, RanKnocksAHeavyPieceToTheFeetAndNothingFromAPartner)
{
    IItemImpl* weapon = Wear(Weapon);
    weapon->SetAbilityList({kItemThievesTestHeavy});
    Wear(Shield);
    CActor& ran = Beside(eActorType::Ran, 1); // Rank02: the weapon only
    // The shield is worn too, but at rank 1 only the weapon is a candidate. This leaves one
    // possible result and no choice to chance.
    EXPECT_EQ(StripWeapon::Candidates(ran, Player()), std::vector<IItemImpl*>{weapon});
    const std::vector<std::string> lines = Run(ran, Player(), 1);
    // The fall to the floor is still queued after the action and has to be played before the cell
    // is checked.
    Play();
    EXPECT_EQ(lines.back(), TimedSteps::Format("%sは%sをはじかれた。", Player().GetName(), Name(weapon).c_str()));
    // The heavy weapon drops on the player's own cell instead of flying away.
    EXPECT_EQ(ItemAt(Player().cell), weapon);
    EXPECT_EQ(Player().GetWeapon(), nullptr);

    CActor& partner = rig->Place(0, kActorFriend, {5, 3});
    IItemImpl* kept = Give(partner, Weapon, 0);
    partner.EquipWeapon(kept);
    // The partner wears a weapon, yet has no candidates. The strip then does nothing and logs
    // nothing, not even an opening line.
    EXPECT_TRUE(StripWeapon::Candidates(ran, partner).empty());
    const std::size_t before = Lines().size();
    Run(ran, partner, 1);
    EXPECT_EQ(Lines().size(), before);
    EXPECT_EQ(partner.GetWeapon(), kept);
}

TEST_F(ItemThievesTest, YukariTakesOneToThreeLooseItemsByRank)
{
    for (std::int32_t n = 0; n < 5; ++n)
        Give(Player(), Other, n);
    const std::size_t takes[] = {1, 1, 1, 2, 3};
    for (std::int32_t rank = 0; rank < 5; ++rank) {
        CActor& yukari = Beside(eActorType::Yukari, rank);
        auto* gap = static_cast<StealItem*>(yukari.GetBehaviour()->GetAttack(1));
        gap->Begin(&yukari, &Player(), nullptr);
        // Execute only picks. The five ranks pick 1 + 1 + 1 + 2 + 3 = 8 items from the same five,
        // which works only because none has left the inventory.
        gap->Execute();
        EXPECT_EQ(gap->Loot().size(), takes[rank]) << rank;
        // The next Yukari is placed on the same cell.
        rig->map.RetireObject(&yukari);
    }
}

TEST_F(ItemThievesTest, GuardStealKeepsTheGapShutOnlyFromTheShield)
{
    Give(Player(), Other, 0);
    IItemImpl* weapon = Wear(Weapon);
    weapon->SetAbilityList({kItemThievesTestGuardSteal});
    CActor& yukari = Beside(eActorType::Yukari, 4);
    auto* gap = static_cast<StealItem*>(yukari.GetBehaviour()->GetAttack(1));
    gap->Begin(&yukari, &Player(), nullptr);
    gap->Execute();
    // At rank 4 she could take three, but only one item is loose. The worn weapon is not loot, and
    // its GuardSteal does not protect the other item.
    EXPECT_EQ(gap->Loot().size(), 1u) << "GuardSteal on the weapon does not count";
    IItemImpl* shield = Wear(Shield);
    shield->SetAbilityList({kItemThievesTestGuardSteal});
    const std::vector<std::string> lines = Run(yukari, Player(), 1);
    // The gap opens first and the shield answers then. These two lines are the whole output, so
    // nothing about a stolen item may follow.
    EXPECT_EQ(lines, (std::vector<std::string>{CharacterKit::Line("%sは、スキマを開いた！", &yukari),
                                               "防犯印の効果で、アイテムを吸われなかった！"}));
}

TEST_F(ItemThievesTest, TheGapSendsItemsFloorsAheadOrOntoARoomCellOnTheLastFloor)
{
    // With ten floors the last index is 9, which sets the limit for the cases below.
    rig->description.Dungeon.FloorCount = 10;
    rig->map.SetDescription(&rig->description);
    CActor& yukari = Beside(eActorType::Yukari, 4);
    auto* gap = static_cast<StealItem*>(yukari.GetBehaviour()->GetAttack(1));
    gap->Begin(&yukari, &Player(), nullptr);
    struct Case {
        std::int32_t floor;
        std::int32_t keptFor; // -1: dropped here
    };
    // From floor 2 the item is kept for floor 5, three ahead. From floor 8 that would be 11, past
    // the end, so it is kept for 9. On floor 9 there is no floor ahead and the item lands here.
    for (const Case c : {Case{2, 5}, Case{8, 9}, Case{9, -1}}) {
        SCOPED_TRACE(c.floor);
        rig->host.CurrentFloorIndex = c.floor;
        IItemImpl* item = Give(Player(), Other, 1);
        gap->SendAway(item, 0);
        // A dropped item has to finish its fall before its holder is read.
        Play();
        if (c.keptFor >= 0) {
            ASSERT_FALSE(registry->KeptItems().empty());
            // The newest entry is checked, because the list still contains the item from the case
            // before.
            EXPECT_EQ(registry->KeptItems().back(), std::make_pair(item, c.keptFor));
        } else {
            EXPECT_EQ(item->GetHolderKind(), eItemHolder::Floor);
        }
    }
}

TEST_F(ItemThievesTest, YuyukoKeepsHerDecisionAndNeverAttacksMystia)
{
    CActor& yuyuko = Beside(eActorType::Yuyuko, 0);
    auto& behaviour = static_cast<Yuyuko&>(*yuyuko.GetBehaviour());
    behaviour.GatherTargets();
    SelectTarget(behaviour, nullptr);
    ASSERT_NE(behaviour.target, nullptr);
    behaviour.method = behaviour.GetAttack(0);
    // Holds a single roll, and 69 is one on which she attacks. The second call must answer from
    // the stored decision without drawing.
    ScriptedRandom rolls{69};
    rig->objects.ActorKind().run.random = &rolls;
    EXPECT_EQ(behaviour.CanAttackNow(), 1);
    EXPECT_EQ(behaviour.CanAttackNow(), 1) << "decided: no second roll";
    // The scripted rolls are used up, so the game's generator is put back before the attack itself
    // draws.
    rig->objects.ActorKind().run.random = &rig->game.GetRandom();
    behaviour.Attack();
    // Carrying out the attack clears the decision, so the next turn rolls again.
    EXPECT_FALSE(behaviour.decided);

    CActor& mystia = rig->Place(ItemThievesTestKind(eActorType::Mystia), kActorEnemy, {7, 5});
    // Both values are filled in by the filter. The test looks only at the priority it gives
    // Mystia.
    std::int32_t kind = -1, priority = -1;
    EXPECT_TRUE(behaviour.FilterTargetForEnemy(kind, priority, mystia));
    EXPECT_EQ(priority, 2);
    // With the player gone Mystia is the only prey left, so the one candidate must be her, and
    // selecting leads to her without further conditions.
    rig->map.RetireObject(&Player());
    behaviour.GatherTargets();
    ASSERT_EQ(behaviour.candidates.size(), 1u) << "found without sight";
    SelectTarget(behaviour, nullptr);
    EXPECT_EQ(behaviour.CanAttackNow(), 0);
}

TEST_F(ItemThievesTest, YuyukoChasesMystiaStraightAndHerOtherPreyMostlyButWandersBesideIt)
{
    enum Prey { Nobody, ThePlayer, Mystia };
    struct Case {
        const char* name;
        Prey prey;
        GridPoint at;        // the player stands at (4, 3), Mystia at (6, 3)
        std::int32_t roll;   // of Next() % 100, -1 when none is drawn
        bool toward;         // else the random step, drawn as the first free neighbour: north
    };
    // The border lies between the first two rows: 29 still wanders and 30 already chases. Beside
    // the player or without prey she wanders without this roll, and for Mystia she chases without
    // it.
    const Case cases[] = {
        {"the player far, roll 29: a random step", ThePlayer, {2, 3}, 29, false},
        {"the player far, roll 30: toward it", ThePlayer, {2, 3}, 30, true},
        {"the player beside her: a random step, no roll", ThePlayer, {3, 3}, -1, false},
        {"Mystia far: toward her, no roll", Mystia, {2, 3}, -1, true},
        {"nobody: a random step", Nobody, {2, 3}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.prey != ThePlayer)
            rig->map.RetireObject(&Player());
        if (c.prey == Mystia)
            rig->Place(ItemThievesTestKind(eActorType::Mystia), kActorEnemy, {6, 3});
        CActor& yuyuko = rig->Place(ItemThievesTestKind(eActorType::Yuyuko), kActorEnemy, c.at);
        ActorRunContext& run = rig->objects.ActorKind().run;
        auto& behaviour = static_cast<Yuyuko&>(*yuyuko.GetBehaviour());
        behaviour.GatherTargets();
        SelectTarget(behaviour, nullptr);
        // Checks the set-up itself: a missing prey must give no target, and a present one must be
        // found.
        ASSERT_EQ(behaviour.target == nullptr, c.prey == Nobody);
        // Move chooses among these neighbours, so they have to be gathered first.
        ASSERT_TRUE(behaviour.move.GatherNeighbours());
        ScriptedRandom rolls;
        // The order in the queue is the order of drawing: first the chase roll, if the case has
        // one, then the pick of the neighbour.
        if (c.roll >= 0)
            rolls.Queue({static_cast<std::uint32_t>(c.roll)});
        if (!c.toward)
            rolls.Queue({0});
        run.random = &rolls;
        behaviour.Move();
        // Catches a roll that was expected but not drawn, for instance when she chases where she
        // should wander.
        rolls.ExpectAllDrawn();
        run.random = &rig->game.GetRandom();
        EXPECT_GE(rig->PlayQueue(), 0);
        // Toward the prey is one cell east, from (2, 3) to (3, 3). The random step is one cell
        // north, from (2, 3) to (2, 2), so the two cannot be confused.
        EXPECT_EQ(yuyuko.cell, (c.toward ? GridPoint{c.at.x + 1, c.at.y} : GridPoint{c.at.x, c.at.y - 1}));
    }
}

TEST_F(ItemThievesTest, VoracityEatsThePlayersFoodWithItsConsequences)
{
    struct Case {
        std::int32_t food; // -1 none
        bool guarded;
        bool partner;
    };
    // The four cases are food that has gone bad, good food, good food guarded by a worn shield,
    // and good food carried by a partner instead of the player.
    for (const Case c : {Case{kBurntWaffle, false, false}, Case{kWaffle, false, false}, Case{kWaffle, true, false},
                         Case{kWaffle, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.food << c.guarded << c.partner);
        TearDown();
        SetUp();
        CActor& target = c.partner ? rig->Place(0, kActorFriend, {5, 3}) : Player();
        IItemImpl* meal = Give(target, Food, c.food);
        // Read before she eats, as the meal is destroyed by then.
        const std::string mealName = Name(meal);
        if (c.guarded)
            Wear(Shield)->SetAbilityList({kItemThievesTestGuardSteal});
        // For the partner at (5, 3) she stands east of him at (6, 3), otherwise west of the
        // player. Either way she is next to her target.
        CActor& yuyuko = Beside(eActorType::Yuyuko, 0, kActorEnemy, c.partner ? GridPoint{6, 3} : GridPoint{3, 3});
        const std::vector<std::string> lines = Run(yuyuko, target, 1);
        if (c.guarded) {
            EXPECT_EQ(lines.back(), CharacterKit::Line("%sは%sからアイテムを奪えなかった。", &yuyuko, &target));
            EXPECT_TRUE(Registered(meal));
        } else if (c.partner) {
            // The partner does carry a waffle, but she reports finding none and leaves it with
            // him.
            EXPECT_EQ(lines.back(),
                      CharacterKit::Line("%sは%sのポケットをあさった。\nしかし、ワッフルは見つからなかった。", &yuyuko, &target));
            EXPECT_TRUE(Registered(meal));
        } else if (c.food == kBurntWaffle) {
            EXPECT_FALSE(Registered(meal));
            // The meal is gone all the same, but instead of falling asleep she dies, with her own
            // move recorded as the cause.
            ASSERT_EQ(deaths.deaths.size(), 1u);
            EXPECT_EQ(deaths.deaths[0].victim, &yuyuko);
            EXPECT_EQ(deaths.deaths[0].causeId, Voracity::kTypeId);
            EXPECT_TRUE(Has(lines, TimedSteps::Format("%sは%sを奪い取ってたべた！\nしかし、ワッフルは腐っていた！",
                                                    yuyuko.GetName(), mealName.c_str())));
        } else {
            EXPECT_FALSE(Registered(meal));
            // Good food puts her to sleep and causes no death.
            EXPECT_TRUE(yuyuko.conditions.IsActive(Sleep));
            EXPECT_TRUE(deaths.deaths.empty());
        }
    }
}

TEST_F(ItemThievesTest, TheSleepOfThePlayersMealGoesToTheHolderOfHerCurseTalisman)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "unseen");
        TearDown();
        SetUp();
        IItemImpl* meal = Give(Player(), Food, kWaffle);
        const std::string mealName = Name(meal);
        // The holder stands in the far corner, away from both, so the sleep does not depend on
        // being near.
        CActor& holder = rig->Place(0, kActorEnemy, {7, 5});
        holder.conditions.SetCondition(CounterCurse, -1);
        CActor& yuyuko = Beside(eActorType::Yuyuko, 0);
        std::vector<std::string> lines;
        if (shown) {
            lines = Run(yuyuko, Player(), 1);
        } else {
            CAttackMethod& voracity = *yuyuko.GetBehaviour()->GetAttack(1);
            // The unseen way by hand: Present has to do the whole work at once, without a list
            // being played. The meal and the sleep must come out as in the shown way.
            voracity.Begin(&yuyuko, &Player(), nullptr);
            ASSERT_TRUE(voracity.Execute());
            voracity.Present();
            // The whole log can be taken, since SetUp has just built a new one for this case.
            lines = Lines();
        }
        EXPECT_FALSE(Registered(meal));
        EXPECT_TRUE(holder.conditions.IsActive(Sleep));
        // The sleep is moved, not shared: the holder gets it and Yuyuko stays awake after her
        // meal.
        EXPECT_FALSE(yuyuko.conditions.IsActive(Sleep));
        EXPECT_TRUE(Has(lines, "呪詛返しが発動した！"));
        EXPECT_EQ(lines.front(), TimedSteps::Format("%sは%sを奪い取ってたべた！", yuyuko.GetName(), mealName.c_str()))
            << "the meal first, then the talisman";
    }
}

} // namespace
