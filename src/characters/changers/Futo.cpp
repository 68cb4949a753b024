/*
 * Decides when Futo uses geomancy and which way she faces for it. CanAttackNow rolls and records
 * success in geomancyPending; Attack consumes that flag, picks a free direction and queues the
 * method. Geomancy receives no cell, only her facing, so the turn made in Attack is what selects
 * the place.
 */
#include "characters/changers/Futo.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "characters/changers/Geomancy.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CStrikeAttack.h"

void Futo::BuildAttacks()
{
    CActor& owner = Owner();
    // Seven frames at 25 per second; Geomancy::PresentAnimated computes its delay from the same
    // two numbers.
    owner.motions[Geomancy::kRiseRow] = FloorChangeSteps::SpecialPageRow(0, 25, {0, 1, 2, 3, 4, 5, 6});
    owner.motions[Geomancy::kRaisedRow] = FloorChangeSteps::SpecialPageRow(-1, 25, {7, 8});
    ClearAttacks();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<Geomancy>(Map()));
}

// A Corridor cell passes only if it belongs to a room, since Room -1 is refused first. Null, as
// for a missing neighbour, is refused as well.
bool Futo::IsEligible(const CCell* cell)
{
    if (!cell || cell->Room == -1)
        return false;
    if (cell->Type != eCellType::Floor && cell->Type != eCellType::Corridor && cell->Type != eCellType::Entrance)
        return false;
    return !cell->Occupant(kGameObjActor) && !cell->Occupant(kGameObjItem) && !cell->Occupant(kGameObjLandform);
}

std::vector<std::int32_t> Futo::EligibleDirections() const
{
    std::vector<std::int32_t> directions;
    const CCell* here = Map() ? Map()->GetCell(Owner().cell.x, Owner().cell.y) : nullptr;
    if (!here)
        return directions;
    for (std::int32_t direction = 0; direction < static_cast<std::int32_t>(kDirectionCount); ++direction)
        if (IsEligible(here->Neighbours[static_cast<std::size_t>(direction)]))
            directions.push_back(direction);
    return directions;
}

std::int32_t Futo::CanAttackNow()
{
    // An earlier success stands until Attack uses it, so asking again does not roll again.
    if (geomancyPending)
        return 1;
    const std::vector<std::int32_t> free = EligibleDirections();
    if (!free.empty()) {
        CActor& owner = Owner();
        const CAttackMethod* geomancy = GetAttack(1);
        Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
        const bool certain = owner.conditions.IsActive(Unhinged);
        // With a weight of 10, draws 0 to 9 out of 0 to 99 succeed, one in ten. Unhinged skips the
        // draw altogether, and without a generator the roll fails.
        if (geomancy && (certain || (random && static_cast<std::int32_t>(random->Next() % 100) <
                                                   static_cast<std::uint8_t>(geomancy->choiceWeight)))) {
            geomancyPending = true;
            return 1;
        }
    }
    return IActorImpl::CanAttackNow();
}

bool Futo::Attack()
{
    if (!geomancyPending)
        return IActorImpl::Attack();
    // Cleared before the search for a cell, so a turn that finds none does not leave geomancy
    // pending.
    geomancyPending = false;
    CActor& owner = Owner();
    const std::vector<std::int32_t> free = EligibleDirections();
    if (free.empty())
        return false;
    std::int32_t facing = owner.GetFacing() & 7;
    // Her present facing is kept if that cell is free. Otherwise, with free directions {0, 2, 5}
    // and a draw of 7, 7 % 3 = 1 selects direction 2. Without a generator the first free direction
    // is taken.
    if (std::find(free.begin(), free.end(), facing) == free.end()) {
        Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
        const std::uint32_t draw = random ? random->Next() : 0;
        facing = free[draw % free.size()];
    }
    // Must come before the attack is presented, because Geomancy derives its cell from this
    // facing.
    owner.SetFacing(facing);
    method = GetAttack(1);
    CharacterKit::QueueAttack(*this, nullptr, method);
    lastChoice = -interval;
    return true;
}
