/*
 * Builds a two-entry attack list and decides, turn by turn, between slinging a floor item and
 * acting as a plain enemy. SlingTarget is the shared judge: CanAttackNow asks it from her own
 * cell, PathGoal from the cell of each item she might walk to, and Attack asks it again to get the
 * target it queues. Because the three use the same test, she is not drawn to an item that would
 * leave her without a target. Where the sling does not apply, the IActorImpl defaults take over.
 */
#include "characters/changers/Kyouko.h"

#include "characters/changers/CSlingItem.h"
#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "characters/RankTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CStrikeAttack.h"
#include "items/CItem.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::int32_t kKyoukoSlingRow = 25;
constexpr RankTable<std::int8_t> kKyoukoReach{5, 5, 10, 15, 20, 0, 0};
// Weighs priority against squared distance: a neighbour of priority 1 scores 1 + 25 = 26 and loses
// to a priority 0 target five cells straight away, which scores 25.
constexpr std::int32_t kKyoukoPriorityWeight = 25;

} // namespace

void Kyouko::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceEar) | RaceBit(RaceSpecter));
    owner.motions[kKyoukoSlingRow] = FloorChangeSteps::SpecialPageRow(-1, 20, {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1});
    // The order of the pushes matters: SlingTarget and Attack fetch the sling by index 1, so the
    // strike has to stay at index 0. The reach is read from her rank here, so a new rank counts
    // only once the list is built again.
    ClearAttacks();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    auto sling = std::make_unique<CSlingItem>(Map());
    sling->reach = kKyoukoReach.Of(owner);
    attacks.push_back(std::move(sling));
}

CItem* Kyouko::SlingableItemHere() const
{
    const CCell* cell = Map() ? Map()->GetCell(Owner().cell.x, Owner().cell.y) : nullptr;
    CItem* floorItem = cell ? FloorChangeSteps::FloorItem(cell->Occupant(kGameObjItem)) : nullptr;
    return floorItem && CSlingItem::CanSling(floorItem->GetItem(), Owner()) ? floorItem : nullptr;
}

// An unable Kyouko on a slingable item gets 1 without a search for targets, as Attack tries the
// normal attack before it considers the sling.
std::int32_t Kyouko::CanAttackNow()
{
    // On an item with nobody in the sling's reach her turn goes on as a plain enemy's: she
    // would otherwise stand on it for good.
    if (SlingableItemHere() && (!CharacterKit::IsAbleEnemy(Owner()) || SlingTarget(Owner().cell)))
        return 1;
    return IActorImpl::CanAttackNow();
}

IGameObj* Kyouko::SlingTarget(GridPoint from) const
{
    const CActor& owner = Owner();
    const CAttackMethod* sling = attacks.size() > 1 ? attacks[1].get() : nullptr;
    if (!sling || !Map())
        return nullptr;
    const bool sightLifted = FloorChangeSteps::FloorFlags(Map()) & FloorChangeSteps::kSightLifted;
    IGameObj* best = nullptr;
    std::int32_t bestScore = std::numeric_limits<std::int32_t>::max();
    bool decoysOnly = false;
    for (IGameObj* object : Map()->Host().Actors()) {
        CActor* candidate = CharacterKit::AsActor(object);
        std::int32_t kind = 0, priority = 0;
        if (!candidate || candidate == &owner || candidate->status.hp <= 0 || !IsTarget(*candidate, *this, kind, priority))
            continue;
        if (candidate->conditions.IsActive(Scapegoat)) {
            if (!sightLifted && !Map()->IsInSightRange(from, candidate->cell, owner.status.sightRange))
                continue;
            // The first decoy in sight throws away the best ordinary target found so far, and
            // ordinary targets are skipped from then on, so the order of the actors does not
            // matter. Reach is tested later: a decoy seen but out of reach still shuts out the
            // others, and the result may be null.
            if (!decoysOnly) {
                decoysOnly = true;
                best = nullptr;
                bestScore = std::numeric_limits<std::int32_t>::max();
            }
        } else if (decoysOnly) {
            continue;
        }
        // The sling's reach counts the steps across and down (range type 3).
        const std::int32_t dx = candidate->cell.x - from.x, dy = candidate->cell.y - from.y;
        // With reach 5, a target 3 across and 2 down is struck (5 steps), one 4 across and 2 down
        // is not (6).
        if (std::abs(dx) + std::abs(dy) > sling->reach)
            continue;
        const std::int32_t score = dx * dx + dy * dy + kKyoukoPriorityWeight * priority;
        // The strict comparison keeps the first listed candidate on equal scores.
        if (score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

bool Kyouko::Attack()
{
    // A filled optional means the normal attack has been dealt with, and its value is the result
    // of the turn.
    if (const std::optional<bool> normal = FloorChangeSteps::NormalAttackWhenUnable(*this))
        return *normal;
    if (!SlingableItemHere())
        return IActorImpl::Attack();
    CAttackMethod* sling = GetAttack(1);
    method = sling;
    IGameObj* best = SlingTarget(Owner().cell);
    if (!best)
        return false;
    CharacterKit::QueueAttack(*this, best, sling);
    lastChoice = -interval;
    return true;
}

CCell* Kyouko::PathGoal() const
{
    // Asked to walk while on an item, she found nobody to sling it at: she walks as a plain
    // enemy does.
    if (!CharacterKit::IsAbleEnemy(Owner()) || !Map() || SlingableItemHere())
        return IActorImpl::PathGoal();
    const CActor& owner = Owner();
    CCell* goal = nullptr;
    std::int32_t nearest = std::numeric_limits<std::int32_t>::max();
    for (IGameObj* object : Map()->Host().FloorItems()) {
        // An item from which her sling would reach nobody does not draw her: she would step off
        // it as a plain enemy and be drawn straight back, for good.
        if (!CSlingItem::CanSling(FloorChangeSteps::ItemOf(object), owner) ||
            !Map()->IsInSightRange(owner.cell, object->cell, 1) || !SlingTarget(object->cell))
            continue;
        CCell* cell = Map()->GetCell(object->cell.x, object->cell.y);
        if (!cell)
            continue;
        // A diagonal step counts as one here, unlike in the sling's reach: 3 across and 2 down is
        // a distance of 3. The extra step for a cell she may not enter makes a blocked item at 2
        // tie with a free one at 3, and the first listed then wins.
        std::int32_t distance = std::max(std::abs(object->cell.x - owner.cell.x), std::abs(object->cell.y - owner.cell.y));
        if (!Map()->CanEnterCell(cell, &owner, false))
            ++distance;
        if (distance < nearest) {
            nearest = distance;
            goal = cell;
        }
    }
    return goal ? goal : IActorImpl::PathGoal();
}
