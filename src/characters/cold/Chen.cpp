/*
 * Ties an actor's permanent Quick to the ground: BuildAttacks grants it and makes shore cells
 * costly to route over, and AfterMove takes it away or gives it back according to the cell she
 * ended on.
 */
#include "characters/cold/Chen.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/QuickAttack.h"

#include <algorithm>

namespace {

constexpr std::int32_t kShoreCost = 50;
constexpr std::uint8_t kChenStandingFps = 25;

} // namespace

void Chen::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceEar));
    CharacterKit::SetPermanentCondition(owner, Quick);
    CharacterKit::SetTerrainCost(owner, TerrainFloorNextToWater, kShoreCost);
    CharacterKit::SetStandingFrameRate(owner, kChenStandingFps);
    attacks.resize(1);
    attacks[0] = std::make_unique<QuickAttack>(Map(), owner.status.rank);
}

void Chen::AfterMove()
{
    CActor& owner = Owner();
    const CCell* here = Map() ? Map()->GetCell(owner.cell.x, owner.cell.y) : nullptr;
    if (!here)
        return;
    // Drowning comes first and ends the check: Quick no longer matters to one queued for death.
    if (here->Type == eCellType::Water) {
        CharacterKit::QueueTerrainDeath(owner);
        return;
    }
    const bool shore = std::any_of(here->Neighbours.begin(), here->Neighbours.end(),
                                   [](const CCell* next) { return next && next->Type == eCellType::Water; });
    // Slow or Silence leaves Quick as it stands, even on a change of ground; the next move without
    // them sets it again.
    if (owner.conditions.IsActive(Slow) || owner.conditions.IsActive(Silence))
        return;
    if (shore)
        CharacterKit::RemovePermanentCondition(owner, Quick);
    else
        CharacterKit::SetPermanentCondition(owner, Quick);
}
