// What an actor's arrival on a cell sets off once its walk is played: the trap lying there, or
// else the landform there, as the actor's floating, the landform and the actor's amulet allow.

#include "support/FakeFloorObject.h"
#include "support/TurnFloor.h"

#include "game/actors/ConditionController.h"
#include "game/actors/IActorItemHost.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kArrivalStep = 2; // east (eDirectionType): the leader walks onto the cell
constexpr std::int32_t kTrapItemCategory = 10;
constexpr std::int32_t kOrientation = 128; // the amulet ability that keeps landforms off

// Orientation puts the ability among the amulet's ordinary abilities, FixedOrientation among its
// fixed ones. Both must ward off landforms, and both must fail once the amulet is sealed.
enum class Amulet { None, Plain, Orientation, FixedOrientation };
// At most one thing is set off per arrival, so a single value describes the outcome.
enum class Sets { Nothing, Trap, Landform };

struct ArrivalCase {
    const char* what;
    bool trap, landform;
    bool floats;
    // Handed to the dungeon's landformsCatchFloaters; it matters only when the leader floats onto
    // a landform.
    bool landformTouchesFloaters;
    Amulet amulet;
    bool yukkuri; // seals the amulet
    Sets sets;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArrivalCase. A failing case then shows its description instead of raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* out) { *out << c.what; }

class TurnResolverArrivalTest : public TurnFloor, public ::testing::WithParamInterface<ArrivalCase> {};

// The leader takes one step from x 1 to x 2, where the case has placed a trap, a landform, both or
// neither. A trap comes first when it can catch the walker; a floater passes over it, and the
// landform is then considered by itself.
TEST_P(TurnResolverArrivalTest, TheWalkSetsOffTheTrapOrTheLandformOrNothing)
{
    const ArrivalCase& c = GetParam();
    // The two drawings overlay each other: both use the third column, x 2, so a trap and a
    // landform can share the cell.
    Build(
        {
            "HHHHH",
            std::string("H@") + (c.trap ? 't' : '.') + ".H",
            "HHHHH",
        },
        {
            "     ",
            std::string("  ") + (c.landform ? 'L' : ' ') + "  ",
            "     ",
        });
    CActor& leader = Actor('@');
    IGameObj* trap = c.trap ? floor.Object('t') : nullptr;
    auto* landform = static_cast<FakeFloorObject*>(floor.Object('L'));
    // The category is what makes the object drawn as 't' a trap for the turn.
    if (trap)
        items.FloorCategories[trap] = kTrapItemCategory;
    dungeon.landformsCatchFloaters = c.landformTouchesFloaters;
    if (c.amulet != Amulet::None) {
        FakeActorItem amulet;
        amulet.category = kItemAmulet;
        amulet.holder = &leader;
        if (c.amulet == Amulet::Orientation)
            amulet.abilities = {{kOrientation, 1}};
        // Same ability, other list: a check that read only the ordinary abilities would let the
        // landform through here.
        if (c.amulet == Amulet::FixedOrientation)
            amulet.fixedAbilities = {{kOrientation, 1}};
        leader.EquipAmulet(items.Make(amulet));
        // Makes sure the amulet is really worn; otherwise the cases expecting no effect from it
        // could pass for the wrong reason.
        ASSERT_NE(leader.GetAmulet(), nullptr);
    }
    if (c.floats) {
        leader.AddCondition(Float, 20);
        ASSERT_TRUE(leader.conditions.IsActive(Float));
    }
    if (c.yukkuri) {
        leader.AddCondition(Yukkuri, 20);
        ASSERT_TRUE(leader.conditions.IsActive(Yukkuri));
    }
    bool walked = false;
    // Steps on the first call only; further calls wait, so the leader stays on the cell under
    // test.
    Control(leader).input = [&](CActor& self) {
        if (!walked)
            Step(self, kArrivalStep);
        walked = true;
        return true;
    };

    ASSERT_TRUE(RunToTurn(1));

    // Without the arrival at x 2, the cases that expect nothing would pass without testing
    // anything.
    ASSERT_EQ(leader.cell.x, 2);
    // The other branch covers both Landform and Nothing: in neither may a trap have gone off.
    if (c.sets == Sets::Trap) {
        ASSERT_EQ(dungeon.traps.size(), 1u);
        EXPECT_EQ(dungeon.traps[0].first, trap);
        EXPECT_EQ(dungeon.traps[0].second, &leader);
    } else {
        EXPECT_TRUE(dungeon.traps.empty());
    }
    // Checked in the trap cases as well: with a trap over a landform the trap goes off and Entered
    // must stay empty, so the two never answer the same arrival.
    if (landform) {
        if (c.sets == Sets::Landform)
            EXPECT_EQ(landform->Entered, (std::vector<IGameObj*>{&leader}));
        else
            EXPECT_TRUE(landform->Entered.empty());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arrivals, TurnResolverArrivalTest, ::testing::Values(
    //            what                                          trap   landf. floats touches amulet                     yukkuri sets
    ArrivalCase{"a walker on a bare cell",                      false, false, false, false, Amulet::None,              false, Sets::Nothing},
    ArrivalCase{"a walker on a trap",                           true,  false, false, false, Amulet::None,              false, Sets::Trap},
    ArrivalCase{"a walker on a landform",                       false, true,  false, false, Amulet::None,              false, Sets::Landform},
    ArrivalCase{"a walker on a trap over a landform",           true,  true,  false, false, Amulet::None,              false, Sets::Trap},
    ArrivalCase{"a floater over a trap",                        true,  false, true,  false, Amulet::None,              false, Sets::Nothing},
    ArrivalCase{"a floater over a landform that lets it be",    false, true,  true,  false, Amulet::None,              false, Sets::Nothing},
    ArrivalCase{"a floater over a landform that reaches it",    false, true,  true,  true,  Amulet::None,              false, Sets::Landform},
    ArrivalCase{"a floater over a trap and a reaching landform", true, true,  true,  true,  Amulet::None,              false, Sets::Landform},
    ArrivalCase{"a walker with a plain amulet on a landform",   false, true,  false, false, Amulet::Plain,             false, Sets::Landform},
    ArrivalCase{"a walker with orientation on a landform",      false, true,  false, false, Amulet::Orientation,       false, Sets::Nothing},
    ArrivalCase{"a walker with fixed orientation on a landform", false, true, false, false, Amulet::FixedOrientation,  false, Sets::Nothing},
    ArrivalCase{"a walker with orientation on a trap",          true,  true,  false, false, Amulet::Orientation,       false, Sets::Trap},
    ArrivalCase{"a floater with orientation, reaching landform", false, true, true,  true,  Amulet::Orientation,       false, Sets::Nothing},
    ArrivalCase{"a Yukkuri walker with orientation",            false, true,  false, false, Amulet::Orientation,       true,  Sets::Landform},
    ArrivalCase{"a Yukkuri walker with fixed orientation",      false, true,  false, false, Amulet::FixedOrientation,  true,  Sets::Landform},
    ArrivalCase{"a Yukkuri floater with orientation, reaching", false, true,  true,  true,  Amulet::Orientation,       true,  Sets::Landform}));
// clang-format on

} // namespace
