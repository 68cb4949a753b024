/*
 * Sets up an ice fighter whose second attack is scaled by rank, and after a move queues her death
 * if fire is on or near her cell.
 */
#include "characters/cold/Cirno.h"

#include "characters/CharacterKit.h"
#include "characters/RankTable.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/attacks/Freezing.h"
#include "game/attacks/IceAttack.h"

#include <algorithm>

namespace {

constexpr std::int32_t kFireEdgeCost = 50;
// Items Freezing takes at once, without and with a Letty in sight.
const RankTable<std::int32_t> kFrozen = RankTable<std::int32_t>::FiveRanks(1, 1, 1, 2, 3);
// In the fifth rank Freezing takes 3 items at once, or 9 with a Letty in sight; in the first it
// takes 1 either way.
const RankTable<std::int32_t> kFrozenWithLetty = RankTable<std::int32_t>::FiveRanks(1, 3, 3, 6, 9);

} // namespace

void Cirno::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceFairy));
    CharacterKit::SetTerrainCost(owner, TerrainFloorNextToFire, kFireEdgeCost);
    attacks.resize(2);
    attacks[0] = std::make_unique<IceAttack>(Map());
    auto freezing = std::make_unique<Freezing>(Map());
    freezing->hitKind = 1;
    freezing->damageKind = 7;
    freezing->rangeType = 0;
    freezing->reach = 1;
    freezing->choiceWeight = 15;
    // Both counts are read here, with the rank she has when her attacks are built.
    freezing->count = kFrozen.Of(owner);
    freezing->countWithLetty = kFrozenWithLetty.Of(owner);
    attacks[1] = std::move(freezing);
}

void Cirno::AfterMove()
{
    CActor& owner = Owner();
    CDungeonMap* map = Map();
    const CCell* here = map ? map->GetCell(owner.cell.x, owner.cell.y) : nullptr;
    if (!here)
        return;
    const IGameObj* landform = here->Occupant(kGameObjLandform);
    const bool onFire = landform && map->Host().LandformKind(landform) == LandformKind::Fire;
    // The flag is read from the neighbours, not from her own cell: with (4, 5) flagged as next to
    // a fire, standing on (3, 5) is enough. Null neighbours are skipped.
    const bool besideFire = std::any_of(here->Neighbours.begin(), here->Neighbours.end(),
                                        [](const CCell* next) { return next && (next->Flags & CCell::kNextToFire); });
    const bool burning = onFire || besideFire;
    if (burning)
        CharacterKit::QueueTerrainDeath(owner);
}
