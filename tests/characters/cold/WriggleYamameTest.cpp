// Wriggle's long walks and her call for allies, Yamame's viruses, and the factory's choice of
// these cold-water-and-swarm kinds.

#include "game/attacks/AttackFloor.h"
#include "game/attacks/CAttackAction.h"

#include "app/eActorType.h"
#include "characters/cold/Chen.h"
#include "characters/cold/Cirno.h"
#include "characters/cold/Letty.h"
#include "characters/cold/LightStone.h"
#include "characters/cold/Wriggle.h"
#include "characters/cold/Yamame.h"
#include "game/actors/CreateActorImpl.h"
#include "game/attacks/Debilitation.h"
#include "game/attacks/Increase.h"
#include "game/attacks/MuscleFlaccid.h"
#include "support/FixedMapCamera.h"
#include "support/TurnFloor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

namespace {

constexpr std::int32_t kWriggle = static_cast<std::int32_t>(eActorType::Wriggle);
constexpr std::int32_t kYamame = static_cast<std::int32_t>(eActorType::Yamame);

// A real floor where enemies walk through the run's action queue.
class WriggleFloor : public TurnFloor {
protected:
    void SetUp() override
    {
        ScriptedController::Install(true); // the party is scripted, enemies think for themselves
        map.SetDescription(&description);
        host.RealActors = true; // the allies she calls are real Wriggles
        camera.rect = {0, 0, 3000, 500}; // the whole floor is shown
        map.SetCameraView(&camera);
    }
    /// The floor's enemy becomes a Wriggle of the rank.
    CActor& MakeWriggle(std::int32_t rank, std::size_t index = 0)
    {
        // Ranks count from 0, so 4 stands for Rank05 and 2 for Rank03. The rank is stored before
        // SetActorType(), so that it is already in place when she becomes a Wriggle.
        CActor& wriggle = Actor('e', index);
        wriggle.status.rank = static_cast<std::uint8_t>(rank);
        wriggle.SetActorType(kWriggle, true, false);
        wriggle.status.SetName("Wriggle");
        return wriggle;
    }
    /// The Wriggles standing on the floor.
    std::int32_t WrigglesOnFloor() const
    {
        std::int32_t count = 0;
        for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            const auto* actor = static_cast<const CActor*>(object);
            // Adds 1 for an actor that passes all three tests; retired and off-map actors can
            // still be in the list and must not count. The caller of allies is included, so a
            // result of 1 means that nobody came.
            count += actor->status.type == kWriggle && !actor->IsRetired() && !actor->HasFlags(kGameObjOffMap);
        }
        return count;
    }

    FixedMapCamera camera;
};

// The parameter says whether she is confused; the floor and the rank are the same in both runs.
class WriggleTurn : public WriggleFloor, public ::testing::WithParamInterface<bool> {};

TEST_P(WriggleTurn, AnAbleRank05WriggleRushesSixCellsAConfusedOneOne)
{
    const bool confused = GetParam();
    Build({
        "HHHHHHHHHHHHHHHHHHH",
        "H@...............eH",
        "HHHHHHHHHHHHHHHHHHH",
    });
    CActor& wriggle = MakeWriggle(4);
    if (confused)
        wriggle.AddCondition(Confusion, 50);
    // The leader waits; at each of its turns it notes where she stands.
    std::vector<GridPoint> seen;
    // The script notes the cell and returns true, which uses up the leader's turn without moving
    // him, so the distance she covers depends on her alone.
    Control(Actor('@')).input = [&](CActor&) {
        seen.push_back(wriggle.cell);
        return true;
    };
    // Two notes enclose one round of the floor, which is what turns their difference into the
    // length of one walk.
    ASSERT_TRUE(game.RunUntil([&] { return seen.size() >= 2; }));
    const GridPoint from = seen[0], to = seen[1];
    if (confused) {
        // Confused, she may go in another direction or stay put, so only the limit of one cell on
        // each axis is checked.
        EXPECT_LE(std::abs(to.x - from.x), 1);
        EXPECT_LE(std::abs(to.y - from.y), 1);
    } else {
        // West is falling x: six cells in one turn, for example from 17 to 11.
        EXPECT_EQ(to.x, from.x - 6);
    }
}

// Bool() yields false and true, one run for the able Wriggle and one for the confused one.
INSTANTIATE_TEST_SUITE_P(Confusion, WriggleTurn, ::testing::Bool());

// Bound, each of her steps only turns her: every one after the first is chosen on a floor that
// has not changed, and turns her the way her route to the leader begins, never the way she
// faced (a wander from there would take the free cell beside her, west).
TEST_F(WriggleFloor, BoundSheTurnsTheWayHerRouteBeginsAtEveryStep)
{
    Build({
        "HHHHHHHHHHH",
        "H@........H",
        "H.........H",
        "H.........H",
        "H........eH",
        "HHHHHHHHHHH",
    });
    CActor& wriggle = MakeWriggle(2);
    // The 50 is far longer than the two leader turns this test runs, so she stays bound
    // throughout.
    wriggle.AddCondition(Bind, 50);
    wriggle.SetFacing(4); // south, into the wall
    std::vector<GridPoint> seen;
    Control(Actor('@')).input = [&](CActor&) {
        seen.push_back(wriggle.cell);
        return true;
    };
    ASSERT_TRUE(game.RunUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(wriggle.cell, (GridPoint{9, 4})) << "bound, she stays";
    // Facings count clockwise in eighths with 4 as south, so 7 is north-west. She stands at (9, 4)
    // and the leader at (1, 1), eight cells west and three north, so a shortest route can open
    // with a diagonal.
    EXPECT_EQ(wriggle.GetFacing(), 7) << "north-west, the route's first step toward the leader";
}

TEST_F(WriggleFloor, AsAPartnerSheWalksOneCellAtATime)
{
    Build({
        "HHHHHHHHHHHHHHHHHHH",
        "H@...............eH",
        "HHHHHHHHHHHHHHHHHHH",
    });
    CActor& wriggle = MakeWriggle(4);
    // The category is changed after she has become a Wriggle, so kind and rank stay and only her
    // side differs from the able enemy of the next test.
    wriggle.SetCategory(kActorFriend);
    IActorImpl& behaviour = *wriggle.GetBehaviour();
    // Move() is called directly, with no controller thinking first, so the goal and the
    // neighbouring cells have to be supplied here, in this order.
    behaviour.targetGoal = map.GetCell(1, 1);
    ASSERT_TRUE(behaviour.move.GatherNeighbours());
    behaviour.Move();
    EXPECT_EQ(actions.QueuedCount(), 1u);
    // One step west from x 17.
    EXPECT_EQ(wriggle.cell.x, 16);
}

TEST_F(WriggleFloor, AnAbleWriggleWalksEveryStepAsOneWalk)
{
    Build({
        "HHHHHHHHHHHHHHHHHHH",
        "H@...............eH",
        "HHHHHHHHHHHHHHHHHHH",
    });
    CActor& wriggle = MakeWriggle(2);
    IActorImpl& behaviour = *wriggle.GetBehaviour();
    behaviour.targetGoal = map.GetCell(1, 1);
    ASSERT_TRUE(behaviour.move.GatherNeighbours());
    behaviour.Move();
    // Four separate steps would leave four actions in the queue.
    EXPECT_EQ(actions.QueuedCount(), 1u) << "the steps merge into one walk";
    // Four steps take her from x 17 to 13. The queue has not been run yet: her cell changes when
    // the walk is chosen, and the queued action is what remains to be played.
    EXPECT_EQ(wriggle.cell.x, 13) << "Rank03: four steps";
}

// Her room is full (the leader and she fill it); the only other room lies right of what the
// camera shows unless the camera is widened.
class IncreaseFloor : public WriggleFloor {
protected:
    void SetUp() override
    {
        // The base set-up opens the camera to 3000, so the narrower view has to be set after it.
        WriggleFloor::SetUp();
        camera.rect = {0, 0, 1300, 500}; // up to cell 12
        Build({
            "HHHHHHHHHHHHHHHHHHHHHHHH",
            "H@eHHHHHHHHHHH.........H",
            "HHHHHHHHHHHHHHHHHHHHHHHH",
        });
        // Leaves room for allies; the full-floor test lowers it to 1, which the calling Wriggle
        // fills by herself.
        description.Floor.MaxEnemyCount = 10;
    }
    /// Wriggle calls on the leader through the action queue; whether the call was shown.
    bool Call()
    {
        // Turns the same floor enemy into a Rank01 Wriggle again on a repeated call, so calling
        // twice does not add a second caller.
        CActor& wriggle = MakeWriggle(0);
        // The result of PushAction() tells whether there is something to play. On false the call
        // has already taken effect, as the end of AFullFloorCallsNobodySeenOrUnseen shows: allies
        // stand on the floor though no queue was played.
        const bool shown = actions.PushAction(new CAttackAction(&wriggle, &Actor('@'), wriggle.GetBehaviour()->GetAttack(1)));
        if (shown) {
            EXPECT_GT(PlayQueue(), 0);
        }
        return shown;
    }
    // Both sentences form one log entry joined by a line break, so the tests compare against a
    // vector with a single element.
    static constexpr const char* kCalled = "Wriggleは、仲間を呼んだ！\nフロア内に、新しい気配がふえた。";
    static constexpr const char* kUnanswered = "Wriggleは、仲間を呼んだ！\nしかし、仲間はこたえなかった。";
};

TEST_F(IncreaseFloor, AlliesArriveOutOfViewWithTheirLine)
{
    EXPECT_TRUE(Call());
    // The count includes the caller, so 2 to 4 Wriggles mean one to three allies.
    EXPECT_GE(WrigglesOnFloor(), 2);
    EXPECT_LE(WrigglesOnFloor(), 4);
    EXPECT_EQ(Lines(), std::vector<std::string>{kCalled});
}

TEST_F(IncreaseFloor, AlliesThatWouldLandInViewAreWithdrawn)
{
    // Widened, the view takes in the far room as well, so no free cell is left out of sight; the
    // caller alone remains and the line is the one for an unanswered call.
    camera.rect = {0, 0, 3000, 500};
    EXPECT_TRUE(Call());
    EXPECT_EQ(WrigglesOnFloor(), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{kUnanswered});
}

TEST_F(IncreaseFloor, AFullFloorCallsNobodySeenOrUnseen)
{
    description.Floor.MaxEnemyCount = 1;
    EXPECT_TRUE(Call());
    EXPECT_EQ(WrigglesOnFloor(), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{kUnanswered});

    // The second half checks that unseen calls write nothing, so the lines of the shown call have
    // to go first.
    log.lines.clear();
    // Moves the view far off the floor, which makes the call unseen without touching any actor.
    camera.rect = {100000, 100000, 101300, 100500};
    EXPECT_FALSE(Call());
    EXPECT_EQ(WrigglesOnFloor(), 1) << "the unseen call keeps to the limit as well";
    EXPECT_TRUE(Lines().empty());

    description.Floor.MaxEnemyCount = 10;
    EXPECT_FALSE(Call());
    EXPECT_GE(WrigglesOnFloor(), 2) << "below the limit the unseen call brings allies";
    EXPECT_TRUE(Lines().empty());
}

class YamameTest : public AttackFloor {
protected:
    // She is placed on (2, 2) each time, so a loop has to remove her from the map before making
    // the next one.
    CActor& MakeYamame(std::int32_t rank)
    {
        CActor& yamame = PlaceKind(kYamame, {2, 2}, rank);
        yamame.status.SetName("Yamame");
        return yamame;
    }
};

TEST_F(YamameTest, HerVirusesWeighByRank)
{
    // Indexed by rank from 0 up to kBossRank. At rank 4, for instance, the weights are 25 for
    // Debilitation and 5 for MuscleFlaccid.
    const std::int8_t debilitation[] = {0, 0, 0, 20, 25, 0, 0};
    const std::int8_t flaccid[] = {10, 10, 15, 10, 5, 0, 0};
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        SCOPED_TRACE(rank);
        CActor& yamame = MakeYamame(rank);
        EXPECT_EQ(yamame.status.raceBits & RaceBit(RaceSpecter), RaceBit(RaceSpecter));
        const IActorImpl& behaviour = *yamame.GetBehaviour();
        ASSERT_EQ(behaviour.attacks.size(), 3u);
        EXPECT_EQ(typeid(*behaviour.attacks[1]), typeid(Debilitation));
        EXPECT_EQ(typeid(*behaviour.attacks[2]), typeid(MuscleFlaccid));
        EXPECT_EQ(behaviour.attacks[1]->choiceWeight, debilitation[rank]);
        EXPECT_EQ(behaviour.attacks[2]->choiceWeight, flaccid[rank]);
        map.RemoveObject(&yamame);
    }
}

TEST_F(YamameTest, EachVirusSpreadsItsConditionWithItsLines)
{
    struct Case {
        std::int32_t entry, typeId, condition, effect;
        const char* spread;
        const char* taken;
    };
    const Case cases[] = {
        {1, 145, Debility, 202, "Yamameは、衰弱ウィルスをふりまいた！", "Heroは、体力がうばわれていく！"},
        {2, 146, Flaccid, 39, "Yamameは、筋弛緩ウィルスをふりまいた！", "Heroは、脱力してしまった！"},
    };
    // With misses off the outcome does not hang on a hit roll, and the condition must take.
    description.Floor.EnableMiss = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        log.lines.clear();
        CActor& yamame = MakeYamame(4);
        CActor& hero = Place(kActorPlayer, {3, 2});
        hero.status.SetName("Hero");
        // Both viruses are handled through their common base CConditionAttack, which holds the
        // spec checked below.
        auto& virus = dynamic_cast<CConditionAttack&>(*yamame.GetBehaviour()->GetAttack(c.entry));
        CAttackAction action(&yamame, &hero, &virus);
        // The spec is read after Prepare(), while the condition and the lines are checked after
        // PlayOut(), since a shown attack applies them as it plays.
        ASSERT_TRUE(action.Prepare());
        EXPECT_EQ(virus.GetTypeId(), c.typeId);
        EXPECT_EQ(virus.spec.effectId, c.effect);
        EXPECT_EQ(virus.spec.seId, 39);
        EXPECT_FLOAT_EQ(virus.spec.scale, 2.0f);
        EXPECT_FLOAT_EQ(virus.spec.offsetX, 50);
        EXPECT_FLOAT_EQ(virus.spec.offsetY, -30);
        PlayOut(action);
        EXPECT_TRUE(hero.conditions.IsActive(c.condition));
        EXPECT_EQ(LogTexts(), (std::vector<std::string>{c.spread, c.taken}));
        map.RemoveObject(&hero);
        map.RemoveObject(&yamame);
    }
}

TEST_F(YamameTest, TheFactoryMakesTheseKindsTheirOwnBehaviours)
{
    struct Case {
        eActorType kind;
        const std::type_info& type;
    };
    const Case cases[] = {
        {eActorType::Chen, typeid(Chen)},       {eActorType::Cirno, typeid(Cirno)},
        {eActorType::Letty, typeid(Letty)},     {eActorType::Lightstone, typeid(LightStone)},
        {eActorType::Wriggle, typeid(Wriggle)}, {eActorType::Yamame, typeid(Yamame)},
    };
    // One actor serves all the cases: just its type byte is rewritten, and the behaviour it
    // already owns is not replaced.
    CActor& actor = MakeYamame(0);
    for (const Case& c : cases) {
        actor.status.type = static_cast<std::uint8_t>(c.kind);
        // typeid of the dereferenced result gives the dynamic type of the new behaviour; the
        // number printed on failure is the actor kind.
        EXPECT_EQ(typeid(*CreateActorImpl(actor)), c.type) << static_cast<int>(c.kind);
    }
}

} // namespace
