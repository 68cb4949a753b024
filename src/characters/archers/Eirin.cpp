/*
 * Equips an archer by rank and lets the higher ranks pick targets along straight lines.
 * BuildAttacks takes a row of the table and stores the normal arrow first, then the special one if
 * there is any. From kLineShotRank on, while the normal arrow is the chosen method, CanAttackNow
 * and Attack ask FindLineTarget for a foe and fall back to the base behaviour when it finds none.
 * Move and OnHit add small rules of their own around the base ones.
 */
#include "characters/archers/Eirin.h"

#include "characters/archers/ArrowAttack.h"
#include "characters/CharacterKit.h"
#include "characters/archers/DetonatingDrinkArrow.h"
#include "characters/archers/PenetrationArrow.h"
#include "characters/archers/PoisonDrinkArrow.h"
#include "characters/RankTable.h"
#include "characters/archers/SleepDrinkArrow.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

enum class Arrow : std::uint8_t { None, Plain, Penetration, Poison, Sleep, Detonating };

struct ArrowRow {
    Arrow normal;
    std::int8_t reach;
    Arrow special;
    std::uint8_t weight;
};

// The highest value the signed 8-bit reach can hold. FindLineTarget still looks no farther than
// kLineReach.
constexpr std::int8_t kLong = 127; // the penetrating arrow's reach: the whole line
constexpr std::int8_t kSpecialReach = 10;
constexpr RankTable<ArrowRow> kArrows{
    {Arrow::Plain, 10, Arrow::None, 0},       {Arrow::Plain, 10, Arrow::None, 0},
    {Arrow::Plain, 10, Arrow::Poison, 10},    {Arrow::Penetration, kLong, Arrow::Sleep, 15},
    {Arrow::Penetration, kLong, Arrow::Detonating, 10}, {Arrow::Penetration, kLong, Arrow::None, 0},
    {Arrow::Penetration, kLong, Arrow::None, 0},
};

constexpr std::uint8_t kLineShotRank = 3; // Rank04
constexpr std::uint8_t kHardenedRank = 4; // Rank05
constexpr std::int32_t kLineReach = 10;
constexpr std::int32_t kInstantDeath = 4;
constexpr std::int32_t kEirinPriorityWeight = 25;

std::unique_ptr<CAttackMethod> MakeArrow(Arrow kind, CDungeonMap* map)
{
    switch (kind) {
    case Arrow::Plain: return std::make_unique<ArrowAttack>(map);
    case Arrow::Penetration: return std::make_unique<PenetrationArrow>(map);
    case Arrow::Poison: return std::make_unique<PoisonDrinkArrow>(map);
    case Arrow::Sleep: return std::make_unique<SleepDrinkArrow>(map);
    case Arrow::Detonating: return std::make_unique<DetonatingDrinkArrow>(map);
    case Arrow::None: break;
    }
    return nullptr;
}

} // namespace

void Eirin::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceMoonRace));
    // Emptied first, so building again does not pile up arrows.
    ClearAttacks();
    const ArrowRow row = kArrows.Of(owner);
    const auto add = [&](Arrow kind, std::int8_t reach, std::uint8_t weight) {
        // MakeArrow returns null for None and the result is used unchecked, so None must not be
        // passed in; the special arrow is tested for it below.
        std::unique_ptr<CAttackMethod> arrow = MakeArrow(kind, Map());
        arrow->rangeType = 1;
        arrow->reach = reach;
        // Rank 0 still gets a range of 1; rank 3 gets 3.
        arrow->targetRange = std::max<std::int32_t>(owner.status.rank, 1);
        if (weight)
            arrow->choiceWeight = static_cast<std::int8_t>(weight);
        attacks.push_back(std::move(arrow));
    };
    // Has to go in first: ShootsAlongLines and Attack take attacks[0] for the normal arrow. Its
    // weight of 0 leaves the method's own choice weight in place.
    add(row.normal, row.reach, 0);
    if (row.special != Arrow::None)
        add(row.special, kSpecialReach, row.weight);
}

bool Eirin::ShootsAlongLines() const
{
    return Owner().status.rank >= kLineShotRank && method && !attacks.empty() && method == attacks[0].get();
}

std::int32_t Eirin::CanAttackNow()
{
    if (ShootsAlongLines() && FindLineTarget())
        return 1;
    return IActorImpl::CanAttackNow();
}

bool Eirin::Attack()
{
    // The search is made anew here, not carried over from CanAttackNow, so the foe fits the
    // positions at this moment.
    CActor* foe = ShootsAlongLines() ? FindLineTarget() : nullptr;
    if (!foe)
        return IActorImpl::Attack();
    CActor& owner = Owner();
    if (owner.run && owner.run->actions)
        owner.run->actions->attack(&owner, foe, attacks[0].get(), false);
    lastChoice = -interval;
    return true;
}

void Eirin::Move()
{
    // A goal out of sight range is dropped before the base move runs, so that move starts without
    // it.
    if (targetGoal && Map() && !Map()->IsInSightRange(Owner().cell, {targetGoal->X, targetGoal->Y}, 1))
        targetGoal = nullptr;
    IActorImpl::Move();
}

void Eirin::OnHit(DamageResult& result, const DamageRequest& request)
{
    // Applies to exactly this rank, not to those above it. The loss becomes 0 and the owner gains
    // a race from the hit.
    if (Owner().status.rank != kHardenedRank || request.damageKind != kInstantDeath)
        return;
    result.lost = 0;
    CharacterKit::AddRaces(Owner(), RaceBit(RaceExocet));
}

CActor* Eirin::FindLineTarget() const
{
    const CActor& owner = Owner();
    CActor* best = nullptr;
    std::int32_t bestScore = std::numeric_limits<std::int32_t>::max();
    bool decoysOnly = false;
    for (IGameObj* object = owner.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        CActor* candidate = CharacterKit::AsActor(object);
        if (!candidate || candidate == &owner || candidate->status.hp == 0)
            continue;
        std::int32_t kind = 0, priority = 0;
        if (!IsTarget(*candidate, *this, kind, priority))
            continue;
        // The first decoy met wipes out every choice so far; from then on only decoys count.
        const bool decoy = candidate->conditions.IsActive(Scapegoat);
        if (decoysOnly && !decoy)
            continue;
        // This happens before the line test, so even a decoy off the lines rules out the ordinary
        // targets, and the search may then end with null.
        if (decoy && !decoysOnly) {
            decoysOnly = true;
            best = nullptr;
            bestScore = std::numeric_limits<std::int32_t>::max();
        }
        const std::int32_t dx = candidate->cell.x - owner.cell.x, dy = candidate->cell.y - owner.cell.y;
        // Lines are the row, the column and both diagonals: (4, -4) is on one, (4, 3) is not.
        const bool inLine = dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy);
        if (!inLine || std::abs(dx) > kLineReach || std::abs(dy) > kLineReach)
            continue;
        // The lowest score wins, and a priority step weighs as much as five straight cells. A foe
        // 3 cells off with priority 1 scores 9 + 25 = 34 and loses to one at (4, 4) with priority
        // 0, which scores 32.
        const std::int32_t score = dx * dx + dy * dy + kEirinPriorityWeight * priority;
        // Strictly less, so on a tie the actor met first is kept.
        if (score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}
