/*
 * Acts as ordinary food for every target but one actor type, for which it becomes a hit worth all
 * of its current HP. That hit goes through ReceiveHit like other damage, and only if it stands are
 * the reaction, the damage step and the death queued, in that order and with the same delay.
 */
#include "items/kinds/EchigoShortCake.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/ItemKindTexts.h"
#include "game/turns/HitSteps.h"
#include "items/kinds/ItemConsumeSteps.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"

namespace {

constexpr std::int32_t kEchigoCause = 179;
constexpr std::int32_t kEchigoShortCakeYoshika = 67;
enum : std::int32_t { kEchigoShortCakeStatHp = 1 };

} // namespace

void EchigoShortCake::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                      const ItemEffectParams& params, const ItemEffectCondition& condition, float delay)
{
    if (target.status.type != kEchigoShortCakeYoshika) {
        CFoodImpl::ApplyKindEffect(commands, user, target, params, condition, delay);
        return;
    }
    DamageRequest request;
    request.source = user;
    request.target = &target;
    request.hitKind = HitKind();
    request.damageKind = 5;
    request.stat = kEchigoShortCakeStatHp;
    // Taken from the current HP, not the maximum: 35 HP left means a loss of 35.
    request.lost = target.status.hp;
    request.item = this;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = kEchigoCause;
    target.ReceiveHit(result, request);
    // The flag was set to 1 above, so a 0 here means that ReceiveHit turned the hit down.
    if (!result.hit)
        return;
    AddReaction(commands, target, delay);
    HitSteps::AddApplyStep(commands, target, result, delay);
    QueueDeath(user, target, HitKind(), kEchigoCause, delay);
}
