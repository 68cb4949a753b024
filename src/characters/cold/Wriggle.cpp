#include "characters/cold/Wriggle.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/Increase.h"

namespace {

constexpr std::int32_t kCallRow = 25;
constexpr std::int32_t kCalledRow = 26;
constexpr std::int32_t kPage4 = 4 * kPicturesPerTexture;

} // namespace

void Wriggle::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter));
    owner.motions[static_cast<std::size_t>(kCallRow)] = MakeMotionRow(0, 20, {kPage4, kPage4 + 1, kPage4 + 2, kPage4 + 3});
    owner.motions[static_cast<std::size_t>(kCalledRow)] = MakeMotionRow(0, 20, {kPage4 + 2, kPage4 + 3, kPage4 + 2, kPage4 + 3, kPage4 + 2,
                                                      kPage4 + 3, kPage4 + 2, kPage4 + 3});
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<Increase>(Map()));
}

void Wriggle::Move()
{
    CActor& owner = Owner();
    const std::int32_t steps = CharacterKit::IsAbleEnemy(owner) ? owner.status.rank + 2 : 1;
    CCell* goal = PathGoal();
    // A step that left her where she stood (bound, she only turns) changed nothing on the
    // floor: the next choice takes the same route search's answer again.
    bool stayed = false;
    for (std::int32_t i = 0; i < steps; ++i) {
        CCell* next = stayed ? move.StepTowardAgain(goal) : move.StepToward(goal);
        // No step changes nothing either: every choice after this one would find none.
        if (!next)
            break;
        if (next->X == owner.cell.x && next->Y == owner.cell.y)
            break;
        const GridPoint before = owner.cell;
        PushStep(next);
        stayed = owner.cell == before;
        if (!move.GatherNeighbours())
            break;
    }
}
