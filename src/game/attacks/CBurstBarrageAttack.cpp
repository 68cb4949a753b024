/*
 * Fires the base barrage's single line along the facing, then spreads each landed hit to the
 * enemies next to the struck target. BeginCast clears the line's results and Execute clears
 * explosions_, so nothing carries over from an earlier cast. The two lists stay apart, and
 * ExtraResults hands the second one to the base class.
 */
#include "game/attacks/CBurstBarrageAttack.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"

#include <algorithm>
#include <array>

namespace {

CActor* BurstBarrageAttackAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

bool Struck(const std::vector<DamageResult>& list, const IGameObj* object)
{
    return std::any_of(list.begin(), list.end(), [object](const DamageResult& r) { return r.target == object; });
}

} // namespace

CBurstBarrageAttack::CBurstBarrageAttack(CDungeonMap* map) : CBarrageAttack(map) { reach = 10; }

bool CBurstBarrageAttack::Execute()
{
    BeginCast();
    explosions_.clear();
    FireLine(attacker ? attacker->GetFacing() : 0);
    if (!map)
        return true;
    const std::vector<DamageResult> lineHits = results;
    for (const DamageResult& hit : lineHits) {
        if (!hit.hit || !hit.target)
            continue;
        const CCell* centre = map->GetCell(hit.target->cell.x, hit.target->cell.y);
        std::array<IGameObj*, kDirectionCount> around{};
        if (!centre)
            continue;
        map->GetNeighbourOccupants(centre, around, kGameObjActor);
        for (IGameObj* object : around) {
            CActor* actor = BurstBarrageAttackAsActor(object);
            if (!actor || actor == attacker || actor->IsPartyMember())
                continue;
            // Both lists are searched by target alone, so an enemy next to two struck targets
            // explodes once, and one the line already dealt with gets no second request.
            if (Struck(results, actor) || Struck(explosions_, actor))
                continue;
            // A line hit at 0.5 s gives its explosions at 0.7 s.
            explosions_.push_back(DecideHit(actor, hit.time + kExplosionDelay, true));
        }
    }
    return true;
}
