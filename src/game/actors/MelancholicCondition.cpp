/*
 * Blocks the owner's action at each turn start and passes the same condition to neighbouring
 * actors as a hit that is set to land. The spread goes through the neighbour's own ReceiveHit and
 * ApplyHitResult instead of starting the condition on it directly.
 */
#include "game/actors/MelancholicCondition.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/TableCondition.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CGameObjManager.h"

#include <array>

namespace {
constexpr std::int32_t kSpreadTurns = 5;
}

bool MelancholicCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{5, 5, false, false, false, false, false, {-1, -1, -1}};
    return StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
}

bool MelancholicCondition::OnTurnStart()
{
    // Set before the map is looked up, so the owner loses its action even when it stands on no
    // valid cell.
    controller_->state |= kCannotAct;
    if (owner_->status.category == kActorPlayer && owner_->run && owner_->run->messages)
        owner_->run->messages->AddMessage("やる気が起きない", 0);

    const CDungeonMap* map = owner_->Manager().GetMap();
    const CCell* here = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    if (!here)
        return false;
    std::array<IGameObj*, kDirectionCount> around{};
    map->GetNeighbourOccupants(here, around, kGameObjActor);
    for (IGameObj* neighbour : around) {
        // Skipping the already melancholic keeps two affected neighbours from renewing each
        // other's turns; sides are not compared, so allies catch it too.
        if (!neighbour || static_cast<CActor*>(neighbour)->conditions.IsActive(Melancholic))
            continue;
        DamageRequest request;
        request.source = owner_;
        request.target = neighbour;
        request.hitKind = 1;
        request.damageKind = 6;
        request.stat = 0;
        request.conditionKind = Melancholic;
        request.turns = kSpreadTurns;
        DamageResult result;
        result.hit = 1; // the gloom always lands
        neighbour->ReceiveHit(result, request);
        neighbour->ApplyHitResult(result);
    }
    return false;
}
