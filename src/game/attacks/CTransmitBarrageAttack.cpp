/*
 * Fires one barrage line, then lets its landed hits spread breadth-first to adjacent actors
 * outside the party. Execute seeds a queue from the landed results of FireLine, and each actor the
 * spread reaches joins that queue with its own hit time, so a chain runs on for as long as fresh
 * neighbours turn up.
 */
#include "game/attacks/CTransmitBarrageAttack.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"

#include <algorithm>
#include <array>
#include <deque>
#include <utility>

namespace {

CActor* TransmitBarrageAttackAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

} // namespace

CTransmitBarrageAttack::CTransmitBarrageAttack(CDungeonMap* map) : CBarrageAttack(map) { reach = 2; }

bool CTransmitBarrageAttack::Execute()
{
    BeginCast();
    FireLine(attacker ? attacker->GetFacing() : 0);
    if (!map)
        return true;
    std::deque<std::pair<IGameObj*, float>> pending;
    for (const DamageResult& hit : results)
        if (hit.hit && hit.target)
            pending.emplace_back(hit.target, hit.time);
    // Any earlier result counts, a miss included, so the spread passes over an actor the line
    // missed. The loop relies on ApplyBarrageHit entering its target in results: without that, two
    // neighbours would pass the bullet back and forth for ever.
    const auto alreadyHit = [this](const IGameObj* object) {
        return std::any_of(results.begin(), results.end(), [object](const DamageResult& r) { return r.target == object; });
    };
    while (!pending.empty()) {
        const auto [from, time] = pending.front();
        pending.pop_front();
        const CCell* centre = map->GetCell(from->cell.x, from->cell.y);
        if (!centre)
            continue;
        std::array<IGameObj*, kDirectionCount> around{};
        map->GetNeighbourOccupants(centre, around, kGameObjActor);
        for (IGameObj* object : around) {
            CActor* actor = TransmitBarrageAttackAsActor(object);
            if (!actor || actor == attacker || actor->IsPartyMember() || alreadyHit(actor))
                continue;
            // Off screen the bullet passes on at once: nobody would see the pause.
            const float next = Shown(actor) ? time + kPassDelay : time;
            // Delays add up along a chain: shown actors are struck at 1.0, 1.2 and 1.4 s.
            ApplyBarrageHit(actor, next, true);
            pending.emplace_back(actor, next);
        }
    }
    return true;
}
