#include "game/actors/ArmorCondition.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/TableCondition.h"

bool ArmorCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{1, 1, true, true, false, true, false, {-1, -1, -1}};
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
    const std::int32_t remaining = slot_->extra - request.lost;
    request.lost = 0;
    if (remaining <= 0)
        return true;
    slot_->extra = static_cast<std::uint8_t>(remaining);
    // A roll of 20 or less would summon a cloud helper beside the owner; none can be summoned
    // yet, as on a full floor, but the roll is drawn so the game's sequence stays the same.
    if (owner_->run && owner_->run->random)
        owner_->run->random->NextIntRange(1, 100);
    return false;
}
