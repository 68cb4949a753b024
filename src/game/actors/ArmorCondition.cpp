/*
 * Keeps a pool of points in the slot's extra value that swallows whole hits: a fresh start fills
 * it, OnHit drains it, and the hit that empties it reports the condition as used up.
 */
#include "game/actors/ArmorCondition.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/TableCondition.h"
#include "game/objects/CGameObjManager.h"

namespace {
// Percent of absorbed hits that call a cloud helper beside the owner.
constexpr std::int32_t kUnzanChance = 20;
} // namespace

bool ArmorCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{1, 1, true, true, false, false, false, {-1, -1, -1}};
    // Read before StartByRule gets the slot, since only a start from inactive fills the points.
    const bool fresh = !(slot_->flags & kConditionActive);
    const bool party = owner_->IsPartyMember();
    StartByRule(rule, *controller_, *slot_, party, turns);
    if (fresh) {
        const std::int32_t rank = owner_->status.rank;
        slot_->extra = party ? 50 : rank <= 1 ? 10 : rank == 2 ? 30 : 50;
    }
    return true;
}

bool ArmorCondition::OnHit(DamageRequest& request)
{
    // From 30 points a loss of 12 leaves 18; a loss of 40 ends the armor, its excess of 10 still
    // absorbed.
    const std::int32_t remaining = slot_->extra - request.lost;
    request.lost = 0;
    if (remaining <= 0)
        return true;
    slot_->extra = static_cast<std::uint8_t>(remaining);
    const ActorRunContext* run = owner_->run;
    if (run && run->random && run->random->NextIntRange(1, 100) <= kUnzanChance)
        if (CDungeonMap* map = owner_->Manager().GetMap())
            map->SummonUnzan(&owner_->cell);
    return false;
}
