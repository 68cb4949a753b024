/*
 * Checks each trap from the step onto it to the end of its scene: whether it springs, what it
 * does, when its effect lands and whether it breaks. A test builds an ASCII room, lays a trap
 * under the player, queues the random draws in the order the code takes them, and plays the
 * command list at sixty frames a second. Timings come from a callback run after every frame, so
 * they are compared within a frame or two. Many tests run once seen and once darkened, since an
 * unseen trap mostly skips the waiting. Loops that rebuild a room clear its objects at the end of
 * each pass.
 */
#include "TrapFloor.h"

#include "dungeon/run/CDungeonCamera.h"
#include "items/kinds/CTagImpl.h"

#include <algorithm>

namespace {

// A hidden hunger trap springs on rolls up to 75, a known one only up to 50. Being revealed, the
// floor flag 0x08 and clairvoyance each count as knowing it, so a roll of 51 misses in all three
// cases.
TEST_F(TrapTest, TheRollUsesTheKnownChanceAndFixedFloorsAlwaysSpring)
{
    struct Case {
        std::int16_t kind;
        bool revealed, floorKnown, clairvoyant, fixedMap;
        std::optional<std::int32_t> roll;
        bool springs;
    };
    const Case cases[] = {
        {CTrapImpl::Hunger, false, false, false, false, 75, true},
        {CTrapImpl::Hunger, false, false, false, false, 76, false},
        {CTrapImpl::Hunger, true, false, false, false, 50, true},
        {CTrapImpl::Hunger, true, false, false, false, 51, false},
        {CTrapImpl::Hunger, false, true, false, false, 50, true},
        {CTrapImpl::Hunger, false, true, false, false, 51, false},
        {CTrapImpl::Hunger, false, false, true, false, 51, false},
        {CTrapImpl::Warp, true, false, false, false, 100, true},
        {CTrapImpl::LandMine, false, false, false, true, std::nullopt, true},
    };
    Build(kRoom);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " roll " << c.roll.value_or(-1));
        auto* trap = static_cast<CTrapImpl*>(registry->CreateItem(Trap, c.kind));
        trap->revealed = c.revealed;
        progress().CurrentFloor.FloorFlags = c.floorKnown ? 0x08 : 0;
        // The condition is set or lifted in every case, because the same player serves them all
        // and would carry it into the next.
        if (c.clairvoyant)
            player->AddCondition(Clairvoyance, -1);
        else
            player->RemoveCondition(Clairvoyance);
        map.MapKind = c.fixedMap ? 1 : 0;
        // The fixed-map case queues nothing: the trap springs there without a roll.
        if (c.roll)
            random.QueueRange(1, 100, *c.roll);
        EXPECT_EQ(trap->RollTrigger(player), c.springs);
        random.ExpectAllDrawn();
    }
}

// Steps on the trap through its floor item, so the roll, the revealing and the queued messages are
// tested together, where Spring would go straight to Trigger.
TEST_F(TrapTest, AMissTellsNothingHappenedRevealsTheTrapAndLeavesItWhereItLies)
{
    Build({
        "HHHHHHH",
        "H.@ep.H",
        "HHHHHHH",
    });
    CActor* enemy = static_cast<CActor*>(floor.Object('e'));
    CActor* partner = static_cast<CActor*>(floor.Object('p'));
    CTrapImpl* trap = LayTrap(CTrapImpl::Hunger, *player);
    auto* lying = trap->FloorObject();

    // Neither an enemy nor a partner sets it off or finds it.
    lying->OnSteppedOn(enemy, false);
    lying->OnSteppedOn(partner, false);
    EXPECT_EQ(trap->revealed, 0);
    EXPECT_EQ(actions.QueuedCount(), 0u);

    // 76 is the lowest roll that misses a hidden trap.
    random.QueueRange(1, 100, 76);
    lying->OnSteppedOn(player, false);
    // The trap is revealed during the step itself, while the messages wait in the action queue
    // until RunActions plays them.
    EXPECT_EQ(trap->revealed, 1);
    RunActions();
    std::vector<std::string> lines;
    for (const auto& line : log.lines)
        lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{Caught(trap), kNothing}));
    EXPECT_EQ(lying->GetItem(), trap);
}

// The draw is taken modulo 100 and must lie below the kind's break chance: 119 gives 19, under the
// land mine's 20, while 120 gives 20 and leaves it. A pitfall goes even at 99; a falling trap
// stays even at 0. Forcing skips the draw and removes the falling trap, but the warp trap stays
// even then.
TEST_F(TrapTest, TheBreakRollRemovesTheTrapOnlyAfterTheSceneAndAForcedSpringingAlways)
{
    struct Case {
        std::int16_t kind;
        bool forced;
        std::optional<std::uint32_t> draw;
        bool removed;
    };
    const Case cases[] = {
        {CTrapImpl::LandMine, false, 119, true},  // 19 < 20
        {CTrapImpl::LandMine, false, 120, false}, // 20 is not below 20
        {CTrapImpl::Pitfall, false, 99, true},
        {CTrapImpl::Falling, false, 0, false},
        {CTrapImpl::Falling, true, std::nullopt, true},
        {CTrapImpl::Warp, true, std::nullopt, false},
    };
    Build(kRoom);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.forced ? " forced" : ""));
        CTrapImpl* trap = LayTrap(c.kind, *player);
        CItem* lying = trap->FloorObject();
        trap->forced = c.forced;
        if (c.draw)
            random.Queue({*c.draw});
        CCommandController commands;
        // The same order a springing follows: the caught line, the scene, then the break. The
        // caught line adds no waiting, so the removal time depends on the scene line alone.
        trap->QueueCaughtMessage(&commands, player);
        commands.AddCommand(new CCmdLogMessage(&log, "scene", 0.5f));
        trap->QueueBreak(&commands);
        // Stays negative if the trap is not removed while the list plays, which is what the other
        // branch checks.
        float removedAt = -1;
        PlayTimed(commands, [&](float time) {
            if (removedAt < 0 && !lying->GetItem())
                removedAt = time;
        });
        random.ExpectAllDrawn();
        if (c.removed) {
            // The wait blocks until the 0.5-s line has played; the removal follows 0.2 s later.
            EXPECT_NEAR(removedAt, 0.7f, 2 * kFrame);
            EXPECT_EQ(map.GetCell(player->cell.x, player->cell.y)->Occupant(kGameObjItem), nullptr);
        } else {
            EXPECT_LT(removedAt, 0);
            // Frees the cell by hand, since the next case lays its trap in the same place.
            map.RemoveObject(lying);
        }
    }
}

TEST_F(TrapTest, TheSavedRecordKeepsOnlyTheRevealedByte)
{
    auto* trap = static_cast<CTrapImpl*>(registry->CreateItem(Trap, CTrapImpl::Poison));
    trap->revealed = 1;
    trap->forced = 1;
    // Filled with nines so that the zeros after the first byte prove the whole record was written,
    // not just the revealed byte.
    std::array<std::uint8_t, 4> record{9, 9, 9, 9};
    ASSERT_EQ(trap->GetExtraRecordSize(), record.size());
    trap->WriteExtraRecord(record.data(), 4);
    EXPECT_EQ(record, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));

    auto* loaded = static_cast<CTrapImpl*>(registry->CreateItem(Trap, CTrapImpl::Poison));
    // Set beforehand to show that reading clears it; a forced springing is not carried over a
    // save.
    loaded->forced = 1;
    EXPECT_TRUE(loaded->ReadExtraRecord(record.data(), 4));
    EXPECT_EQ(loaded->revealed, 1);
    EXPECT_EQ(loaded->forced, 0);
    // A record one byte short is refused.
    EXPECT_FALSE(loaded->ReadExtraRecord(record.data(), 3));

    // The warp trap wears the gust's texts and shows itself from the start.
    auto* warp = static_cast<CTrapImpl*>(registry->CreateItem(Trap, CTrapImpl::Warp));
    EXPECT_STREQ(warp->GetName(), "突風の罠");
    EXPECT_STREQ(warp->GetReading(), registry->CreateItem(Trap, CTrapImpl::Blast)->GetReading());
    EXPECT_EQ(warp->revealed, 1);
    // Copying works only between traps of one kind: poison to poison is accepted, poison to warp
    // refused.
    EXPECT_FALSE(warp->CopyFrom(trap));
    EXPECT_TRUE(loaded->CopyFrom(trap));
}

// Surrounds the player at (3,3) with one of everything the blast treats differently: enemies, a
// boss, items, stairs, a warp trap and an inner wall at (4,2). Each test must call BuildBlastFloor
// before using the mine.
class LandMineTest : public TrapTest {
protected:
    void BuildBlastFloor(std::int32_t floorType)
    {
        Build({
            "HHHHHHH",
            "H.....H",
            "H.ei#.H",
            "H.s@e.H",
            "H.wbi.H",
            "H.....H",
            "HHHHHHH",
        });
        // Set once the picture is built; kind 0 lets the blast open the wall, kind 1 keeps it
        // standing.
        map.FloorKind = floorType;
        mine = LayTrap(CTrapImpl::LandMine, *player);
        random.Queue({99}); // the mine stays
    }
    CTrapImpl* mine = nullptr;
};

// The player's loss stops at 1 hp, from 200, while the two enemies die and are reported through
// the turn hooks with the mine's cause. The boss is passed over because of its ExtraBoss bit.
TEST_F(LandMineTest, TheBlastKillsTheEnemiesAroundSparesTheBossAndLeavesThePlayerOneHp)
{
    BuildBlastFloor(0);
    const auto enemies = floor.Objects('e');
    CActor* boss = static_cast<CActor*>(floor.Object('b'));
    const auto lines = Spring(mine);

    ASSERT_EQ(hooks.deaths.size(), 2u);
    for (const DeadInfo& death : hooks.deaths) {
        EXPECT_TRUE(death.victim == enemies[0] || death.victim == enemies[1]);
        EXPECT_EQ(death.causeKind, 7);
        EXPECT_EQ(death.causeId, 287);
    }
    EXPECT_EQ(boss->status.hp, 200);
    EXPECT_EQ(player->status.hp, 1);
    // The items around go; the stairs and the warp trap stay; the wall beside opens.
    EXPECT_EQ(map.GetCell(3, 2)->Occupant(kGameObjItem), nullptr);
    EXPECT_EQ(map.GetCell(4, 4)->Occupant(kGameObjItem), nullptr);
    EXPECT_NE(map.GetCell(2, 3)->Occupant(kGameObjItem), nullptr);
    EXPECT_NE(map.GetCell(2, 4)->Occupant(kGameObjItem), nullptr);
    EXPECT_NE(map.GetCell(4, 2)->Type, eCellType::Wall);
    // Its own cell keeps the mine.
    EXPECT_EQ(mine->FloorObject()->cell.x, 3);

    const std::string exploded = FormatLine("%sは、爆発した！", player->GetName());
    ASSERT_EQ(Texts(lines).back(), exploded);
    // With the player seen, the line waits for the explosion in the scene, a little over two
    // seconds in.
    EXPECT_NEAR(lines.back().time, 2.1333f, 2 * kFrame);
}

TEST_F(LandMineTest, UnseenTheBlastIsToldAtOnceAndWallsStandOnABossFloor)
{
    BuildBlastFloor(1);
    // Must come after the build, which makes the player the map's leader again.
    Darken();
    const auto lines = Spring(mine);
    const std::string exploded = FormatLine("%sは、爆発した！", player->GetName());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, exploded);
    // Logged within the first frame, with no scene to wait for, yet the same two enemies die.
    EXPECT_LT(lines.back().time, 2 * kFrame);
    EXPECT_EQ(map.GetCell(4, 2)->Type, eCellType::Wall);
    EXPECT_EQ(hooks.deaths.size(), 2u);
}

TEST_F(LandMineTest, TheCounterCurseHolderTakesThePlayersBlastOnce)
{
    BuildBlastFloor(0);
    CActor* holder = static_cast<CActor*>(floor.Object('b'));
    // Without the ExtraBoss bit the blast no longer spares this actor, so the curse has a hit to
    // answer.
    holder->status.raceBits = 0;
    holder->AddCondition(CounterCurse, -1);
    const auto lines = Spring(mine);
    // The damage meant for the player goes to the holder instead: he keeps all 200 hp and the
    // holder drops to 0, with the curse announced a single time.
    EXPECT_EQ(player->status.hp, 200);
    EXPECT_EQ(holder->status.hp, 0);
    const auto texts = Texts(lines);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("呪詛返しが発動した！")), 1);
}

// Satiety stops at zero, 4 - 10 giving 0, but the line still names the full ten.
TEST_F(TrapTest, HungerTakesTenEvenFromAlmostNothing)
{
    Build(kRoom);
    CTrapImpl* trap = LayTrap(CTrapImpl::Hunger, *player);
    player->status.satiety = 4;
    random.Queue({99});
    const auto lines = Spring(trap);
    EXPECT_EQ(player->status.satiety, 0);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{Caught(trap),
                                                      FormatLine("%sは、満腹度が10さがった！", player->GetName())}));
    EXPECT_NEAR(lines.back().time, 2.1f, 2 * kFrame);
}

// The amulet stays on through both passes; only the Yukkuri condition changes, and it cancels the
// protection. Strength then falls from 8 to 7, and otherwise the trap says that nothing happened.
TEST_F(TrapTest, PoisonIsKeptOffByAntibodyUnlessTheWearerIsYukkuri)
{
    Build(kRoom);
    Worn(Amulet, {kAntibody});
    for (const bool yukkuri : {false, true}) {
        SCOPED_TRACE(yukkuri ? "Yukkuri" : "plain");
        if (yukkuri)
            player->conditions.SetActive(Yukkuri, true);
        CTrapImpl* trap = LayTrap(CTrapImpl::Poison, *player);
        // Reset in each pass so that both start from 8.
        player->status.strength = 8;
        random.Queue({99});
        const auto texts = Texts(Spring(trap));
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1], yukkuri ? FormatLine("%sは、ちからが1さがった！", player->GetName()) : kNothing);
        EXPECT_EQ(player->status.strength, yukkuri ? 7 : 8);
        // A roll of 99 leaves this trap lying, so it is taken up to clear the cell for the second
        // pass.
        map.RemoveObject(trap->FloorObject());
    }
}

TEST_F(TrapTest, TheGustLandsInAnotherRoomAndWithNowhereToGoMovesNobody)
{
    // Rooms 0, 1 and 2 from the left, joined by corridors.
    const std::vector<std::string> rooms = {
        "HHHHHHHHHHHHH",
        "H.HHH.HHHH..H",
        "H.+++.++++..H",
        "HHHHHHHHHHHHH",
    };
    // Object layers must match the picture's size, here four rows of thirteen cells.
    const std::vector<std::string> none(4, std::string(13, ' '));
    // Puts the player in row 2 at column x: 5 is room 1 and 3 is the corridor between rooms 0 and
    // 1.
    auto standing = [&](std::int32_t x) {
        std::vector<std::string> objects = none;
        objects[2][static_cast<std::size_t>(x)] = '@';
        return objects;
    };
    struct Case {
        const char* where;
        std::vector<std::string> picture, objects;
        std::vector<std::uint32_t> draws;
        std::optional<GridPoint> lands;
    };
    // The first draw picks the room and the second the cell, counted row by row. With {0, 1} from
    // room 1 that is room 0 and its second cell, (1,2). A lone room needs no room draw, so {1} is
    // already the cell, (2,1); without a room nothing is drawn.
    const Case cases[] = {
        // From room 1 the roll skips it: 0 picks room 0, 1 picks room 2.
        {"room 1, roll 0", rooms, standing(5), {0, 1}, GridPoint{1, 2}},
        {"room 1, roll 1", rooms, standing(5), {1, 0}, GridPoint{10, 1}},
        // From a corridor every room may be chosen, room 1 too.
        {"corridor", rooms, standing(3), {1, 0}, GridPoint{5, 1}},
        {"one room", {"HHHH", "H@.H", "HHHH"}, {}, {1}, GridPoint{2, 1}},
        {"no room", {"HHHH", "H++H", "HHHH"}, {"    ", " @  ", "    "}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        warped.clear();
        BuildWith(c.picture, c.objects);
        Darken();
        CTrapImpl* trap = LayTrap(CTrapImpl::Blast, *player);
        for (std::uint32_t draw : c.draws)
            random.Queue({draw});
        // The break roll follows the draws for the landing place, and is taken even when there is
        // nowhere to go.
        random.Queue({99});
        const auto texts = Texts(Spring(trap));
        random.ExpectAllDrawn();
        if (c.lands) {
            ASSERT_EQ(warped.size(), 1u);
            EXPECT_EQ(warped[0].second.x, c.lands->x);
            EXPECT_EQ(warped[0].second.y, c.lands->y);
        } else {
            EXPECT_TRUE(warped.empty());
            EXPECT_EQ(texts.back(), kNothing);
        }
        manager.ClearAll(false);
    }
}

// The shield keeps the blow and the gust from moving the wearer, and the Yukkuri condition undoes
// that for the blow. Held off, either trap ends by saying that nothing happened.
TEST_F(TrapTest, AHeavyShieldHoldsAgainstGustAndBlowUnlessTheWearerIsYukkuri)
{
    Build(kRoom);
    Worn(Shield, {kHeavy});
    player->SetFacing(0); // north
    for (const bool yukkuri : {false, true}) {
        SCOPED_TRACE(yukkuri ? "Yukkuri" : "plain");
        player->conditions.SetActive(Yukkuri, yukkuri);
        blown.clear();
        CTrapImpl* trap = LayTrap(CTrapImpl::Blow, *player);
        random.Queue({99});
        const auto texts = Texts(Spring(trap));
        if (yukkuri) {
            ASSERT_EQ(blown.size(), 1u);
            // The player faces north, 0, and is thrown backwards, to direction 4 out of eight.
            EXPECT_EQ(blown[0], (std::array<std::int32_t, 3>{4, 9, 293})); // south, from no blower
        } else {
            EXPECT_TRUE(blown.empty());
            EXPECT_EQ(texts.back(), kNothing);
        }
        map.RemoveObject(trap->FloorObject());
    }
    // The loop ends with the condition on, so it is lifted before the shield is tried against the
    // gust.
    player->conditions.SetActive(Yukkuri, false);
    CTrapImpl* gust = LayTrap(CTrapImpl::Blast, *player);
    // Only the break roll is queued: the shield stops the gust before a landing place is drawn.
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(gust)).back(), kNothing);
    EXPECT_TRUE(warped.empty());
}

TEST_F(TrapTest, TheGustsWindFadesInAsItComesAndOutOverItsLastTenthOfASecond)
{
    Build(kRoom);
    CTrapImpl* trap = LayTrap(CTrapImpl::Blast, *player);
    // The draws do not matter to the fade, so each one is answered with 0.
    random.AnswerWhenEmpty(0);
    CCommandController commands;
    ASSERT_TRUE(trap->Trigger(&commands, player));
    // Trigger creates the wind while it builds the command list, so it can be found before the
    // first frame is played.
    CEffect* wind = LastEffect(309);
    ASSERT_NE(wind, nullptr);
    // Shown from 0.9 s to 2.3 s: rising over 0.9 .. 1.0667 s, falling over 2.2 .. 2.3 s.
    struct Sample {
        float at;
        std::int32_t least, most;
    };
    // A straight rise would stand near 153 at 1.0 s, 0.1 of its 0.1667 s gone, and a straight fall
    // near 127 at 2.25 s. The wide bounds allow for a sample taken up to a frame late.
    const Sample samples[] = {{1.0f, 60, 215}, {1.2f, 255, 255}, {2.1f, 255, 255}, {2.25f, 40, 215}};
    // -1 marks a sample not yet taken, and fails the lower bound if the list ends too soon.
    std::vector<std::int32_t> alphas(std::size(samples), -1);
    PlayTimed(commands, [&](float time) {
        for (std::size_t i = 0; i < std::size(samples); ++i)
            if (alphas[i] < 0 && time >= samples[i].at)
                alphas[i] = wind->alpha;
    });
    for (std::size_t i = 0; i < std::size(samples); ++i) {
        EXPECT_GE(alphas[i], samples[i].least) << "at " << samples[i].at << " s";
        EXPECT_LE(alphas[i], samples[i].most) << "at " << samples[i].at << " s";
    }
    manager.ClearAll(false);
}

// Each tag loses its own roll from 0 to 5: 3 - 3 leaves none and the tag is gone, while 2 - 0
// keeps both uses. Two frozen pieces thaw with a single line between them.
TEST_F(TrapTest, IncinerationBurnsEveryTagAndThawsWhatIsFrozenWithOneLineEach)
{
    Build(kRoom);
    auto tag = [this](std::int32_t uses) {
        auto* made = static_cast<CTagImpl*>(registry->CreateItem(Tag, CTagImpl::FreezeTag));
        // The uses are given through the drop value; the untouched tag still reports the same 2 at
        // the end.
        made->SetDropValue(uses);
        EXPECT_EQ(InventoryOf(*player).Add(made), made);
        return made;
    };
    CTagImpl* burnt = tag(3);
    CTagImpl* kept = tag(2);
    IItemImpl* shield = Worn(Shield, {});
    IItemImpl* amulet = Worn(Amulet, {});
    shield->SetStatus(kItemFrozen);
    amulet->SetStatus(kItemFrozen);
    CTrapImpl* trap = LayTrap(CTrapImpl::Incineration, *player);
    random.QueueRange(5, 10, 7);
    random.Queue({99});          // the trap stays
    // The tag rolls come after the break roll and in the order the tags were added, so swapping
    // the two would burn the wrong one.
    random.QueueRange(0, 5, 3);  // the first tag loses all three
    random.QueueRange(0, 5, 0);  // the second keeps its two
    const auto texts = Texts(Spring(trap));
    random.ExpectAllDrawn();

    const auto& carried = InventoryOf(*player).Items();
    // Compares addresses only: the burnt tag has left the inventory and must not be read through
    // this pointer.
    EXPECT_EQ(std::find(carried.begin(), carried.end(), burnt), carried.end());
    EXPECT_EQ(kept->GetUses(), 2);
    EXPECT_FALSE(shield->HasStatus(kItemFrozen));
    EXPECT_FALSE(amulet->HasStatus(kItemFrozen));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("お札が、燃えてしまった！")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("凍っているものが、熱でとけた！")), 1);
}

TEST_F(TrapTest, TheLegHoldBindsWhenItsSceneEndsOrAtOnceUnseen)
{
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "unseen");
        Build(kRoom);
        if (!seen)
            Darken();
        CTrapImpl* trap = LayTrap(CTrapImpl::LegHold, *player);
        random.Queue({99});
        float boundAt = -1;
        Spring(trap, [&](float time) {
            if (boundAt < 0 && player->conditions.IsActive(Bind))
                boundAt = time;
        });
        // The first frame ends at about 0.017 s, within two frames of 0. A player who is not bound
        // leaves -1, which fails either way.
        EXPECT_NEAR(boundAt, seen ? 1.8667f : 0, 2 * kFrame);
        manager.ClearAll(false);
    }
}

// Confusion and slowness wait for their scenes to finish, while the drink takes hold in the first
// frames whether seen or not. The caught line comes first in every case.
TEST_F(TrapTest, HallucinationSlownessAndDrinkGiveTheirConditionAfterTheSceneOrAtOnceUnseen)
{
    struct Case {
        std::int16_t kind;
        eConditionType condition;
        float seenAt; // the drink's condition comes at once while its scene plays
    };
    const Case cases[] = {{CTrapImpl::Confusion, Trip, 2.2f},
                          {CTrapImpl::Slow, Slow, 2.5333f},
                          {CTrapImpl::Drunken, Drunk, 0}};
    for (const Case& c : cases)
        for (const bool seen : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << (seen ? " seen" : " unseen"));
            Build(kRoom);
            if (!seen)
                Darken();
            CTrapImpl* trap = LayTrap(c.kind, *player);
            random.Queue({99});
            float givenAt = -1;
            const auto lines = Spring(trap, [&](float time) {
                if (givenAt < 0 && player->conditions.IsActive(c.condition))
                    givenAt = time;
            });
            EXPECT_NEAR(givenAt, seen ? c.seenAt : 0, 2 * kFrame);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front().text, Caught(trap));
            manager.ClearAll(false);
        }
}

// The roll of 8 takes 50 hp to 42, a tenth of a second in when seen and at once when not.
TEST_F(TrapTest, TheFallingBucketHurtsFiveToTenAsItLandsAndStaysOnTheFloor)
{
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "unseen");
        Build(kRoom);
        if (!seen)
            Darken();
        CTrapImpl* trap = LayTrap(CTrapImpl::Falling, *player);
        player->status.SetMaxHpBase(50);
        player->SetHp(50);
        random.QueueRange(5, 10, 8);
        // The break roll is still drawn for this kind, although no result removes it.
        random.Queue({99});
        float hurtAt = -1;
        Spring(trap, [&](float time) {
            if (hurtAt < 0 && player->status.hp < 50)
                hurtAt = time;
        });
        // Lets actions still queued after the command list end before the hp and the draws are
        // checked.
        RunActions();
        random.ExpectAllDrawn();
        EXPECT_EQ(player->status.hp, 42);
        EXPECT_NEAR(hurtAt, seen ? 0.1f : 0, 2 * kFrame);
        EXPECT_EQ(map.GetCell(player->cell.x, player->cell.y)->Occupant(kGameObjItem), trap->FloorObject())
            << "it never breaks";
        manager.ClearAll(false);
    }
}

// Screen y grows downwards, so the bucket starts at the smallest y of the view and its landing is
// the largest y it reaches.
TEST_F(TrapTest, TheFallingBucketStartsAtTheTopEdgeOfTheCamerasViewAndLandsAboveTheCell)
{
    Build(kRoom);
    // The floor's camera as the run sets it: following the leader, its view raised above him.
    CDungeonCamera camera(&manager);
    camera.SetVerticalOffset(75);
    camera.SetTarget(player);
    camera.SnapTo(0, 0);
    map.SetCameraView(&camera);
    const float viewTop = camera.GetViewRect().Top;
    // Fixes the view's top by hand, 360 for the view itself and 75 for the raised offset, so the
    // bucket is not measured against an unchecked value.
    ASSERT_FLOAT_EQ(viewTop, player->position.y - 360 - 75);

    CTrapImpl* trap = LayTrap(CTrapImpl::Falling, *player);
    random.AnswerWhenEmpty(0);
    CCommandController commands;
    ASSERT_TRUE(trap->Trigger(&commands, player));
    CEffect* bucket = LastEffect(255);
    ASSERT_NE(bucket, nullptr);
    EXPECT_FLOAT_EQ(bucket->position.y, viewTop) << "the bucket starts inside the screen";
    float lowest = bucket->position.y;
    PlayTimed(commands, [&](float time) {
        // The fall is followed for the first 0.4 s only; its greatest y in that time is taken as
        // the landing.
        if (time <= 0.4f)
            lowest = std::max(lowest, bucket->position.y);
    });
    EXPECT_FLOAT_EQ(lowest, static_cast<float>(player->cell.y) * CDungeonMap::kCellSize - 130);
    // The camera is a local and dies with this test, while the map lives on into TearDown, so the
    // map must give it up here.
    map.SetCameraView(nullptr);
    manager.ClearAll(false);
}

TEST_F(TrapTest, AStruckHiddenTrapShowsItselfATenthLaterOrAtOnceUnseen)
{
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "unseen");
        Build(kRoom);
        if (!seen)
            Darken();
        CTrapImpl* trap = LayTrap(CTrapImpl::Slow, *player);
        host.RevealTrap(trap);
        // One frame is too short for the tenth of a second, so a seen trap is still hidden here
        // while an unseen one already shows. RunActions then plays out the delay.
        actions.UpdateConcurrent(kFrame);
        EXPECT_EQ(trap->revealed, seen ? 0 : 1);
        RunActions();
        EXPECT_EQ(trap->revealed, 1);
        manager.ClearAll(false);
    }
}

} // namespace
