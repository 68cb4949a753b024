/*
 * Tests drugs and food at two depths. Some tests call PrepareEffect through Prepare and read the
 * numbers it works out for a target, without changing that target. Others use or throw the item,
 * play the queued commands, and check the lines shown, the actor's values and the deaths the turn
 * hooks recorded. Random results are queued beforehand in the order the effect asks for them, so
 * the number of queued rolls is part of what each test states. The two tests with a map give the
 * manager a local one and must take it back before they end.
 */
#include "items/ItemTestTables.h"

#include "items/kinds/CFoodImpl.h"
#include "items/kinds/FruitWaffle.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/kinds/CDrugImpl.h"
#include "app/GameProgressData.h"
#include "game/actors/DeadInfo.h"
#include "items/CTrapImpl.h"
#include "support/AsciiFloor.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingTurnHooks.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/ActionMakers.h"
#include "game/objects/CEffect.h"

namespace {

// Ability numbers, given to an actor by way of the amulet that Wear equips.
constexpr std::int16_t kEdacity = 45, kSweets = 162, kCherryPicking = 166, kTeaLover = 168;

class DrugFood : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        // The run is pointed at the recorder so that a death ends up in hooks.deaths, where the
        // tests can read its victim, killer and cause.
        run.turns = &hooks;
        actor->status.maxHpBase = 100;
        // Half HP leaves room for healing and keeps the bonus for drinking at full HP out of the
        // way. Tests that want the bonus set HP to 100 themselves.
        actor->status.hp = 50;
    }
    /// Puts on the actor a partner amulet (room for 20) carrying the abilities.
    void Wear(CActor& wearer, std::vector<std::int16_t> abilities)
    {
        IItemImpl* amulet = Make(Amulet, 29, std::move(abilities));
        // A failed ASSERT leaves only this helper, so the test would go on with the amulet not
        // equipped.
        ASSERT_EQ(InventoryOf(wearer).Add(amulet), amulet);
        amulet->Equip();
    }
    ItemEffectParams Prepare(std::int32_t category, std::int32_t kind, CActor* target)
    {
        // The cast is unchecked, so the category must be one whose class derives from CDrugImpl.
        // Foods are passed through here too.
        auto* item = static_cast<CDrugImpl*>(registry->CreateItem(category, kind));
        ItemEffectParams params;
        // The numbers are returned, but the condition goes into the fixture's member, where the
        // test reads it after the call.
        item->PrepareEffect(actor, target, params, condition);
        return params;
    }
    // Makes an enemy with full HP of 100, so damage can be read straight off what is left. The
    // type decides how some drugs and foods act on it.
    CActor* Other(std::int32_t type)
    {
        CActor* other = manager.CreateActor(5, 0, kActorEnemy, 0, 0, false);
        other->run = &run;
        other->status.type = static_cast<std::uint8_t>(type);
        other->status.maxHpBase = 100;
        other->status.hp = 100;
        other->status.maxStrength = 8;
        return other;
    }

    /// Has the target drink (or be splashed by) a fresh drug of the kind and plays it out.
    std::vector<std::string> Drink(std::int32_t kind, CActor* target)
    {
        IItemImpl* drug = registry->CreateItem(Drug, kind);
        CCommandController commands;
        // The fixture's actor is the thrower, so it is also the killer when the target dies.
        drug->OnThrownHit(&commands, actor, target, 0);
        return Play(commands);
    }

    /// Queues the hit rolls of `count` item hit results (every item hit lands on a roll of 1).
    void HitRolls(std::size_t count)
    {
        // One roll is needed for each result the item hands out: a poison that gives a condition
        // and lowers HP and strength takes three.
        for (std::size_t i = 0; i < count; ++i)
            random.QueueRange(1, 100, 1);
    }

    ItemEffectCondition condition;
    RecordingTurnHooks hooks;
};

TEST_F(DrugFood, OnlyThePlayerIsFedByADrink)
{
    EXPECT_EQ(Prepare(Drug, kGreenTea, actor).satiety, 0) << "a partner";
    // The fixture's actor starts as a partner, so it has to be made the player before any satiety
    // counts.
    actor->status.category = kActorPlayer;
    EXPECT_EQ(Prepare(Drug, kGreenTea, actor).satiety, 5);
    EXPECT_EQ(Prepare(Drug, kKonowata, actor).satiety, 15);
    Wear(*actor, {kEdacity});
    // The ability adds 10 to either drink, from 5 to 15 here and from 15 to 25 below.
    EXPECT_EQ(Prepare(Drug, kGreenTea, actor).satiety, 15);
    EXPECT_EQ(Prepare(Drug, kKonowata, actor).satiety, 25);
}

TEST_F(DrugFood, TeaHealsTheLivingAndHurtsGhosts)
{
    CActor* ghost = Other(0);
    ghost->status.raceBits = 1u << 4;
    ItemEffectParams params = Prepare(Drug, kGreenTea, ghost);
    EXPECT_EQ(params.hp, -20);
    EXPECT_EQ(params.maxHp, 0) << "even at full HP";
    // The extra boss bit outweighs the ghost bit, which is still set, and the same tea heals
    // again.
    ghost->status.raceBits |= 1u << kRaceExtraBoss;
    EXPECT_EQ(Prepare(Drug, kGreenTea, ghost).hp, 20);

    params = Prepare(Drug, kGreenTea, actor);
    EXPECT_EQ(params.hp, 20);
    EXPECT_EQ(params.maxHp, 0) << "not at full HP";
    actor->status.hp = 100;
    params = Prepare(Drug, kGyokuro, actor);
    EXPECT_EQ(params.hp, 100);
    EXPECT_EQ(params.maxHp, 3);
    Wear(*actor, {kTeaLover});
    actor->status.hp = 10;
    // The ability replaces the amount of either tea with the whole maximum HP, not with the part
    // that is missing.
    EXPECT_EQ(Prepare(Drug, kGreenTea, actor).hp, actor->status.GetMaxHp());
    EXPECT_EQ(Prepare(Drug, kDokudami, actor).hp, actor->status.GetMaxHp());
    EXPECT_EQ(condition.kind, -1);
}

TEST_F(DrugFood, PoisonKindsAnswerAntidotesAndPoisonByRank)
{
    struct Case {
        std::int32_t kind, type, rank;
        bool sealed;
        std::int32_t level, strength;
    };
    // Type 31 loses a level to an antidote at rank 3 but has none to lose at rank 1, and gains one
    // from poison. An ordinary type 5 gets strength instead: 8 is the maximum that Other sets, and
    // poison takes 1. The sealed target gets neither change.
    const Case cases[] = {
        {kAntidote, 31, 3, false, -1, 0},     {kAntidote, 31, 1, false, 0, 0}, {kAntidote, 66, 3, true, 0, 0},
        {kAntidote, 5, 3, false, 0, 8},       {kPoisonDrink, 31, 1, false, 1, 0}, {kPoisonDrink, 5, 1, false, 0, -1},
        {kNaturalWater, 4, 2, false, -1, 0},  {kNaturalWater, 40, 0, false, 1, 0}, {kEnervationDrink, 5, 1, false, -1, 0},
    };
    for (const Case& c : cases) {
        CActor* target = Other(c.type);
        target->status.rank = static_cast<std::uint8_t>(c.rank);
        if (c.sealed)
            target->conditions.SetCondition(Silence, -1);
        const ItemEffectParams params = Prepare(Drug, c.kind, target);
        EXPECT_EQ(params.level, c.level) << c.kind << "/" << c.type;
        EXPECT_EQ(params.strength, c.strength) << c.kind << "/" << c.type;
    }
    // The drink works through its condition alone and leaves HP untouched.
    EXPECT_EQ(Prepare(Drug, kSleepingDrink, actor).hp, 0);
    EXPECT_EQ(condition.kind, Sleep);
}

TEST_F(DrugFood, APoisonThrownSlowsTheTargetAndRestartsItsGauge)
{
    CActor* target = Other(5);
    target->gauge = -40;
    const std::string name = target->GetName();
    HitRolls(3); // the condition, HP and strength
    const std::vector<std::string> lines = Drink(kPoisonDrink, target);
    EXPECT_EQ(lines.back(), name + "は、鈍足になった！");
    EXPECT_TRUE(target->conditions.IsActive(Slow));
    // The old gauge of -40 is dropped, and the new one is the speed the target has once it is
    // slow.
    EXPECT_EQ(target->gauge, target->GetSpeed());
    EXPECT_EQ(target->status.hp, 95);
}

TEST_F(DrugFood, FoodFeedsOnlyThePlayerAndRaisesTheStomachWhenFull)
{
    ItemEffectParams params = Prepare(Food, kWaffle, actor);
    EXPECT_EQ(params.satiety, 0) << "a partner gains nothing";
    actor->status.category = kActorPlayer;
    actor->status.satiety = 50;
    params = Prepare(Food, kWaffle, actor);
    EXPECT_EQ(params.satiety, 50);
    EXPECT_EQ(params.maxSatiety, 0) << "hungry";
    EXPECT_EQ(Prepare(Food, kSpecialWaffle, actor).maxSatiety, 5) << "a special waffle always";
    // A plain waffle raises the maximum only for a full stomach, so satiety is filled before
    // asking again.
    actor->status.satiety = actor->status.maxSatiety;
    EXPECT_EQ(Prepare(Food, kWaffle, actor).maxSatiety, 2);
    EXPECT_EQ(Prepare(Food, kEclair, actor).satiety, 15);
    EXPECT_EQ(condition.kind, Buddy);

    CActor* kanako = Other(18);
    EXPECT_EQ(Prepare(Food, kCake, kanako).hp, 0);
    // The type alone is not enough: the cake is worth 0 HP until the ability is worn, then 999.
    Wear(*kanako, {kSweets});
    EXPECT_EQ(Prepare(Food, kCake, kanako).hp, 999);
}

TEST_F(DrugFood, ThrownTreatsAreEatenByKanakoWithASweetToothAndYoshika)
{
    auto* cake = static_cast<CFoodImpl*>(registry->CreateItem(Food, kCake));
    auto* shortcake = static_cast<CFoodImpl*>(registry->CreateItem(Food, kEchigoShort));
    CActor* yoshika = Other(67);
    CActor* kanako = Other(18);
    EXPECT_TRUE(shortcake->IsEatenWhenThrownAt(yoshika));
    EXPECT_FALSE(cake->IsEatenWhenThrownAt(yoshika));
    EXPECT_FALSE(cake->IsEatenWhenThrownAt(kanako)) << "struck like any item";
    Wear(*kanako, {kSweets});
    EXPECT_TRUE(cake->IsEatenWhenThrownAt(kanako));
}

TEST_F(DrugFood, SuwakoNextToTheEaterPicksAtTheFood)
{
    EXPECT_DOUBLE_EQ(CFoodImpl::CherryPickRate(2, 0), 0.75);
    EXPECT_DOUBLE_EQ(CFoodImpl::CherryPickRate(2, 1), 1.25);
    EXPECT_DOUBLE_EQ(CFoodImpl::CherryPickRate(0, 0), 0);

    CActor* suwako = manager.CreateActor(5, 0, kActorFriend, 0, 0, false);
    suwako->run = &run;
    suwako->status.type = 58;
    actor->cell = {5, 5};
    suwako->cell = {6, 6};
    EXPECT_EQ(CFoodImpl::FindCherryPicker(actor), nullptr) << "without the ability";
    // The ability is worn twice, the count for which the rate was checked above.
    Wear(*suwako, {kCherryPicking, kCherryPicking});
    EXPECT_EQ(CFoodImpl::FindCherryPicker(actor), suwako);
    // Cell (6, 6) touched (5, 5) diagonally and counted as next to it, but two columns away is too
    // far.
    suwako->cell = {7, 5};
    EXPECT_EQ(CFoodImpl::FindCherryPicker(actor), nullptr) << "two cells away";
}

TEST_F(DrugFood, WafflesRollTheirSurprise)
{
    actor->status.category = kActorPlayer;
    auto* sword = static_cast<CRankedItemImpl*>(Make(Weapon, 0));
    sword->SetCorrection(3); // at its limit
    ASSERT_EQ(InventoryOf(*actor).Add(sword), sword);
    sword->Equip();
    auto* fruit = static_cast<FruitWaffle*>(registry->CreateItem(Food, kFruitWaffle));
    ItemEffectParams params;
    // The arguments are the range and the result to give: a roll from 1 to 4 comes out as 3, the
    // surprise that concerns the equipped weapon.
    random.QueueRange(1, 4, 3);
    fruit->PrepareEffect(actor, actor, params, condition);
    EXPECT_EQ(fruit->RememberedWeapon(), nullptr);
    // Below its limit the weapon can still be improved, so the same roll now remembers it.
    sword->SetCorrection(1);
    random.QueueRange(1, 4, 3);
    fruit->PrepareEffect(actor, actor, params, condition);
    EXPECT_EQ(fruit->RememberedWeapon(), sword);
    random.QueueRange(1, 4, 4);
    fruit->PrepareEffect(actor, actor, params, condition);
    EXPECT_EQ(params.hp, 999);
    EXPECT_EQ(condition.kind, MightyGuard);

    auto* burnt = registry->CreateItem(Food, kBurntWaffle);
    random.QueueRange(1, 3, 3);
    static_cast<CFoodImpl*>(burnt)->PrepareEffect(actor, actor, params, condition);
    // Starting from 50 HP the change must be -49. The 999 left in params by the roll before has to
    // be replaced, not added to.
    EXPECT_EQ(actor->status.hp + params.hp, 1) << "down to 1 HP";
    auto* mock = registry->CreateItem(Food, kMockWaffle);
    random.QueueRange(1, 5, 4);
    static_cast<CFoodImpl*>(mock)->PrepareEffect(actor, actor, params, condition);
    EXPECT_EQ(condition.kind, Confusion);
}

TEST_F(DrugFood, FoodTellsOfEveryConditionItGives)
{
    actor->status.category = kActorPlayer;
    // At 50 the actor is hungry, so the maximum stays and only two rolls are used.
    actor->status.satiety = 50;
    struct Case {
        std::int32_t roll;
        const char* line;
    };
    for (const Case& c : {Case{1, "は、おなかがへらなくなった！"}, Case{2, "は、もらえる経験値がふえた！"}}) {
        IItemImpl* fruit = registry->CreateItem(Food, kFruitWaffle);
        random.QueueRange(1, 4, c.roll);
        HitRolls(2); // the condition and the satiety
        CCommandController commands;
        fruit->Use(&commands, actor, nullptr, 0);
        const std::vector<std::string> lines = Play(commands);
        const std::string expected = std::string(actor->GetName()) + c.line;
        // The satiety has a line of its own, so the condition's line is looked for anywhere in the
        // list.
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
        // The actor is shared by both rounds, and the first condition must not be there when the
        // second is given.
        actor->conditions.ClearAll();
    }
}

TEST_F(DrugFood, TeaThrownAtAGhostHurtsItAndAtLowHpKillsIt)
{
    CActor* ghost = Other(0);
    ghost->status.raceBits = 1u << 4;
    const std::string name = ghost->GetName();
    HitRolls(1);
    EXPECT_EQ(Drink(kGreenTea, ghost), std::vector<std::string>{name + "は、20のダメージをうけた！"});
    EXPECT_EQ(ghost->status.hp, 80);
    EXPECT_TRUE(hooks.deaths.empty());

    HitRolls(1);
    // The damage is the same 20 as before, so exactly 20 HP brings the ghost to 0.
    ghost->status.hp = 20;
    Drink(kGreenTea, ghost);
    ASSERT_EQ(hooks.deaths.size(), 1u);
    EXPECT_EQ(hooks.deaths[0].victim, ghost);
    // The cause of a death by drug is 186 plus the drug's kind.
    EXPECT_EQ(hooks.deaths[0].causeId, 186);
    EXPECT_EQ(hooks.deaths[0].causeKind, 5);
}

TEST_F(DrugFood, TeaAtFullHpRaisesTheMaximumAndFillsIt)
{
    actor->status.hp = 100;
    const std::string name = actor->GetName();
    IItemImpl* tea = registry->CreateItem(Drug, kGreenTea);
    CCommandController commands;
    HitRolls(2); // the maximum, then HP up to the new maximum
    tea->Use(&commands, actor, nullptr, 0);
    EXPECT_EQ(actor->status.GetMaxHp(), 100) << "applied only when the presentation reaches it";
    // The tea offers 20 HP but only 1 is told, because the maximum rises to 101 first and the
    // healing stops there. In the other order there would be nothing to heal.
    EXPECT_EQ(Play(commands), (std::vector<std::string>{name + "は、ＨＰの最大値が1あがった！", name + "は、ＨＰが1回復した！"}));
    EXPECT_EQ(actor->status.GetMaxHp(), 101);
    EXPECT_EQ(actor->status.hp, 101);
}

TEST_F(DrugFood, AnAntidoteDisinfectsMedicineByRank)
{
    CActor* medicine = Other(31);
    medicine->status.rank = 3;
    const std::string name = medicine->GetName();
    HitRolls(1); // the level
    EXPECT_EQ(Drink(kAntidote, medicine), std::vector<std::string>{name + "は、毒気が抜けた！"});
    EXPECT_TRUE(hooks.deaths.empty());
    // At rank 1 there is no lower level to fall to, so the antidote takes all the HP and the death
    // is recorded.
    medicine->status.rank = 1;
    EXPECT_EQ(Drink(kAntidote, medicine), std::vector<std::string>{name + "は、消毒された！"});
    EXPECT_EQ(medicine->status.hp, 0);
    ASSERT_EQ(hooks.deaths.size(), 1u);
    EXPECT_EQ(hooks.deaths[0].causeId, 186 + kAntidote);
}

TEST_F(DrugFood, EyeDropsDrunkByAnEnemyStillRevealEveryTrap)
{
    auto* trap = static_cast<CTrapImpl*>(registry->CreateItem(Trap, 0));
    trap->SetHolder(eItemHolder::Floor, nullptr);
    trap->revealed = 0;
    // The flags are cleared first, so that the bit checked below can only have come from the
    // drops.
    pump.GetProgressData()->CurrentFloor.FloorFlags = 0;
    CActor* enemy = Other(5);
    IItemImpl* drops = registry->CreateItem(Drug, kEyeDrops);
    CCommandController commands;
    HitRolls(2); // Clairvoyance on each party member
    drops->Use(&commands, enemy, nullptr, 0);
    Play(commands);
    EXPECT_EQ(pump.GetProgressData()->CurrentFloor.FloorFlags & 0x08, 0x08);
    EXPECT_EQ(trap->revealed, 1);
    trap->SetHolder(eItemHolder::None, nullptr);
}

TEST_F(DrugFood, AWaffleEatenFullRaisesTheStomachAndSuwakoTakesABite)
{
    actor->status.category = kActorPlayer;
    actor->status.satiety = actor->status.maxSatiety = 100;
    CActor* suwako = manager.CreateActor(5, 0, kActorFriend, 0, 0, false);
    suwako->run = &run;
    suwako->status.type = 58;
    suwako->status.maxHpBase = 100;
    suwako->status.hp = 10;
    actor->cell = {5, 5};
    suwako->cell = {4, 6};
    Wear(*suwako, {kCherryPicking, kCherryPicking});
    IItemImpl* waffle = registry->CreateItem(Food, kWaffle);
    CCommandController commands;
    HitRolls(3); // max satiety, satiety, the bite's healing
    // A full stomach brings the roll for the maximum, and the neighbour on the diagonal cell
    // brings the one for the bite.
    waffle->Use(&commands, actor, nullptr, 0);
    const std::string name = actor->GetName(), picker = suwako->GetName(), food = waffle->GetDisplayName();
    EXPECT_EQ(Play(commands), (std::vector<std::string>{name + "は、満腹度の最大値が2あがった！", "おなかが、いっぱいになった！",
                                                        food + "を" + picker + "に、つまみ食いされた！",
                                                        picker + "は、ＨＰが75回復した！"}));
    EXPECT_EQ(actor->status.maxSatiety, 102);
    // Two abilities give a rate of 0.75, which is 75 of the 100 maximum HP on top of the 10 there
    // were.
    EXPECT_EQ(suwako->status.hp, 85);

    // A hungry eater with nobody beside it leaves the satiety as the only result: 10 + 50 = 60 of
    // 102, short of full, as the line says.
    HitRolls(1);
    actor->status.satiety = 10;
    suwako->cell = {9, 9};
    waffle->Use(&commands, actor, nullptr, 0);
    EXPECT_EQ(Play(commands), std::vector<std::string>{"すこし、ものたりなかった……。"});
    EXPECT_EQ(actor->status.maxSatiety, 102) << "hungry: the stomach stays";
    EXPECT_EQ(actor->status.satiety, 60);
}

TEST_F(DrugFood, AnEchigoShortcakeThrownAtYoshikaIsHerEnd)
{
    CActor* yoshika = Other(67);
    IItemImpl* cake = registry->CreateItem(Food, kEchigoShort);
    CCommandController commands;
    cake->OnThrownHit(&commands, actor, yoshika, 0);
    Play(commands);
    EXPECT_EQ(yoshika->status.hp, 0);
    ASSERT_EQ(hooks.deaths.size(), 1u);
    EXPECT_EQ(hooks.deaths[0].causeId, 179);
    EXPECT_EQ(hooks.deaths[0].killer, actor);

    CActor* other = Other(5);
    registry->CreateItem(Food, kCake)->OnThrownHit(&commands, actor, other, 0);
    // No commands are queued for this target, so there is no line to play.
    EXPECT_TRUE(Play(commands).empty()) << "an ordinary actor is struck, not fed";
}

TEST_F(DrugFood, WideRangeSharesTheHealingWithTheNeighboursOfItsSide)
{
    RecordingMapHost mapHost;
    mapHost.Objects = &manager; // the room lists the real actors
    CDungeonMap map(mapHost, random);
    AsciiFloor floor(map);
    ASSERT_TRUE(floor.Build({
        "HHHHHHHH",
        "H......H",
        "H......H",
        "H......H",
        "HHHHHHHH",
    }));
    manager.SetMap(&map);
    // Places the given actor, or a new one when who is null, and sets everyone to 10 of 100 HP so
    // that each healing of 20 shows in full.
    const auto put = [&](CActor* who, std::int32_t category, std::int32_t x, std::int32_t y) {
        if (!who) {
            who = manager.CreateActor(5, 0, category, 0, 0, false);
            who->run = &run;
        }
        who->status.category = static_cast<std::uint8_t>(category);
        who->status.maxHpBase = 100;
        who->status.hp = 10;
        map.PutObject(x, y, who);
        return who;
    };
    put(actor, kActorPlayer, 2, 2);
    CActor* near = put(nullptr, kActorFriend, 3, 3);
    CActor* far = put(nullptr, kActorFriend, 6, 1);
    // The enemy stands next to the drinker as well, so only its side can keep it out of the
    // targets.
    CActor* enemy = put(nullptr, kActorEnemy, 1, 1);
    Wear(*actor, {95});
    auto* drug = static_cast<CDrugImpl*>(registry->CreateItem(Drug, kGreenTea));
    std::vector<CActor*> targets;
    drug->CollectWideRangeTargets(actor, targets);
    EXPECT_EQ(targets, std::vector<CActor*>{near}) << "the neighbours of its side only";

    CCommandController commands;
    HitRolls(3); // the drinker's HP and satiety, the neighbour's HP
    drug->Use(&commands, actor, nullptr, 0);
    const std::vector<std::string> lines = Play(commands);
    const std::string shared = "広域印の効果で、仲間も回復した！";
    // The shared healing has a heading of its own, and the line right after it must be the
    // neighbour's.
    const auto at = std::find(lines.begin(), lines.end(), shared);
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), std::string(near->GetName()) + "は、ＨＰが20回復した！");
    EXPECT_EQ(near->status.hp, 30);
    EXPECT_EQ(far->status.hp, 10);
    EXPECT_EQ(enemy->status.hp, 10);

    IItemImpl* amulet = actor->GetAmulet();
    amulet->Unequip();
    amulet->SetAbilityList({95, 95});
    amulet->Equip();
    // The list still holds the neighbour from the first call. Getting exactly two targets shows
    // that collecting starts the list afresh.
    drug->CollectWideRangeTargets(actor, targets);
    EXPECT_EQ(targets, (std::vector<CActor*>{near, far})) << "two: every ally in the room";
    actor->status.hp = 10;
    HitRolls(4); // the drinker's HP and satiety, both allies' HP
    drug->Use(&commands, actor, nullptr, 0);
    Play(commands);
    // The neighbour was healed by both drinks, 10 + 20 + 20, and the distant ally only by the
    // second.
    EXPECT_EQ(near->status.hp, 50);
    EXPECT_EQ(far->status.hp, 30);
    EXPECT_EQ(enemy->status.hp, 10);

    // Thrown at the enemy, the tea still heals around its thrower.
    near->status.hp = far->status.hp = 10;
    HitRolls(3); // the enemy's HP, both allies' HP
    drug->OnThrownHit(&commands, actor, enemy, 0);
    Play(commands);
    // The enemy is healed as the one who was hit, not as a neighbour, so it gains 20 for the first
    // time.
    EXPECT_EQ(enemy->status.hp, 30);
    EXPECT_EQ(near->status.hp, 30);
    EXPECT_EQ(far->status.hp, 30);
    // The map and its host are locals while the manager belongs to the fixture, so the objects and
    // the pointer must go before the map does.
    manager.ClearAll(false);
    manager.SetMap(nullptr);
}

TEST_F(DrugFood, TheSplashStandsOnTheTargetsCellAsEveryHitEffectDoes)
{
    RecordingMapHost mapHost;
    mapHost.Objects = &manager;
    CDungeonMap map(mapHost, random);
    AsciiFloor floor(map);
    ASSERT_TRUE(floor.Build({
        "HHHHHH",
        "H....H",
        "H....H",
        "HHHHHH",
    }));
    manager.SetMap(&map);
    CActor* target = Other(5);
    map.PutObject(1, 1, actor);
    map.PutObject(3, 2, target);
    HitRolls(3); // the condition, HP and strength
    CCommandController commands;
    registry->CreateItem(Drug, kPoisonDrink)->OnThrownHit(&commands, actor, target, 0);
    const CEffect* splash = nullptr;
    // The search comes before Play because the throw creates the splash at once, while its other
    // results wait in the queue. It ends at the first effect with the right number.
    for (IGameObj* object = manager.First(kGameObjEffect); object && !splash; object = CGameObjManager::Next(object))
        if (auto* effect = dynamic_cast<const CEffect*>(object); effect && effect->GetEffectId() == 76)
            splash = effect;
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->centre, (FloatPoint{50, 30}));
    // Drawn at the cell's corner plus its centre offset, across and down.
    EXPECT_FLOAT_EQ(splash->position.x, 3 * 100 + 50);
    // A cell is 100 units wide and high, so cell (3, 2) with its offset gives (350, 230).
    EXPECT_FLOAT_EQ(splash->position.y, 2 * 100 + 30);
    Play(commands);
    manager.ClearAll(false);
    manager.SetMap(nullptr);
}

TEST_F(DrugFood, EyeDropsTurnedIntoDamageByAShieldHurtAndCanKill)
{
    IItemImpl* shield = Make(Shield, 0, {53}); // Convert
    ASSERT_EQ(InventoryOf(*actor).Add(shield), shield);
    shield->Equip();
    CActor* enemy = Other(5);
    const std::string head = std::string(actor->GetName()) + "は", tail = "のダメージをうけた";
    // The damage is not known beforehand, so it is read out of the line shown. With 50 HP the
    // actor must survive it, and with 1 it must die.
    for (const std::int32_t hp : {50, 1}) {
        actor->status.hp = hp;
        CCommandController commands;
        HitRolls(2); // Clairvoyance on the drinker and on the party member
        registry->CreateItem(Drug, kEyeDrops)->Use(&commands, enemy, nullptr, 0);
        std::int32_t damage = -1;
        // Takes the number between the head and the tail of a matching line. The length must
        // exceed both together, so that they cannot overlap and stoi has something to read. With
        // no match damage stays -1 and the check below fails.
        for (const std::string& line : Play(commands))
            if (line.rfind(head, 0) == 0 && line.size() > head.size() + tail.size() &&
                line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                damage = std::stoi(line.substr(head.size(), line.size() - head.size() - tail.size()));
        ASSERT_GT(damage, 0) << hp;
        EXPECT_FALSE(actor->conditions.IsActive(Clairvoyance)) << "damage in place of the condition";
        EXPECT_EQ(actor->status.hp, std::max(hp - damage, 0));
        // The recorder keeps its deaths across both rounds, so the count is 0 after the first and
        // 1 after the second.
        EXPECT_EQ(hooks.deaths.size(), hp == 1 ? 1u : 0u) << hp;
    }
    EXPECT_EQ(hooks.deaths[0].victim, actor);
    EXPECT_EQ(hooks.deaths[0].causeId, 186 + kEyeDrops);
}

TEST_F(DrugFood, TheElixirDisinfectsMedicineUnlessSheIsAnExtraBoss)
{
    CActor* medicine = Other(31);
    const std::string name = medicine->GetName();
    // The extra boss bit shields her from the elixir altogether. The second half clears it and the
    // same drink is fatal.
    medicine->status.raceBits = 1u << kRaceExtraBoss;
    EXPECT_EQ(Drink(kElixirOfYagokoro, medicine), std::vector<std::string>{"しかし、なにも起きなかった。"});
    EXPECT_EQ(medicine->status.hp, 100);
    EXPECT_TRUE(hooks.deaths.empty());

    medicine->status.raceBits = 0;
    EXPECT_EQ(Drink(kElixirOfYagokoro, medicine), std::vector<std::string>{name + "は、消毒された！"});
    EXPECT_EQ(medicine->status.hp, 0);
    ASSERT_EQ(hooks.deaths.size(), 1u);
    EXPECT_EQ(hooks.deaths[0].causeId, 186 + kElixirOfYagokoro);
    EXPECT_EQ(hooks.deaths[0].killer, actor);
}

TEST_F(DrugFood, DetonatingPowderSetsOffAnExplosionWhereItLands)
{
    struct Blast {
        IGameObj* source;
        GridPoint centre;
        std::int32_t radius, cause;
        IItemImpl* item;
    };
    std::vector<Blast> blasts;
    ActionMakers actions;
    actions.detonate.Set([&](IGameObj* source, GridPoint centre, std::int32_t radius, std::int32_t cause,
                             IItemImpl* item, IGameObj*) {
        blasts.push_back({source, centre, radius, cause, item});
        return true;
    });
    run.actions = &actions;
    CActor* target = Other(5);
    target->cell = {7, 3};
    IItemImpl* powder = registry->CreateItem(Drug, kDetonatingPowder);
    CCommandController commands;
    powder->OnThrownHit(&commands, actor, target, 0);
    EXPECT_TRUE(blasts.empty()) << "only when the presentation reaches it";
    Play(commands);
    ASSERT_EQ(blasts.size(), 1u);
    // The thrower is the source of the blast, but its centre is the cell of the target that was
    // hit.
    EXPECT_EQ(blasts[0].source, actor);
    EXPECT_EQ(blasts[0].centre, (GridPoint{7, 3}));
    EXPECT_EQ(blasts[0].radius, 1);
    EXPECT_EQ(blasts[0].cause, 203);
    EXPECT_EQ(blasts[0].item, powder);
    // The run belongs to the fixture and outlives the local actions, so its pointer must not be
    // left behind.
    run.actions = nullptr;
}

} // namespace
