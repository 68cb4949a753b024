/*
 * Strikes one actor with lightning whose size is drawn at random. Both entry points only choose
 * the damage range and hand over to StrikeTarget, which settles the hit through ReceiveHit while
 * the command list is being built. The animation, sound, log line, hit application and possible
 * death are then queued from that one result, so what is shown agrees with what is applied later.
 */
#include "items/kinds/CThunderBoltTag.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemKindTexts.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

bool CThunderBoltTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    StrikeTarget(commands, user, target, delay, DrawRange(user ? *user : *target, 20, 30));
    return true;
}

void CThunderBoltTag::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    if (!commands || !target)
        return;
    // One draw covers the whole throw instead of one per use: with 3 uses the range is 60 to 90.
    const std::int32_t uses = GetUses();
    StrikeTarget(commands, thrower, target, delay, DrawRange(thrower ? *thrower : *target, 20 * uses, 30 * uses));
}

void CThunderBoltTag::StrikeTarget(CCommandController* commands, CActor* user, CActor* target, float delay,
                                   std::int32_t damage)
{
    if (!commands || !target)
        return;
    // Without a user the doubling is skipped, but the bolt still strikes. The doubling comes
    // before the fixed-damage rules, so a draw of 25 enters CalcFixedDamage as 50.
    if (user) {
        const IItemImpl* amulet = user->GetAmulet();
        if (user->ItemOrbCount(kBagua, amulet) + user->FixedOrbCount(kBagua, amulet) > 0)
            damage *= 2;
    }
    DamageContext context;
    context.InitForItem(user, target, this);
    DamageRequest request;
    request.source = user;
    request.target = target;
    request.hitKind = kTagHitKind;
    request.damageKind = 2;
    request.stat = 1;
    request.lost = Damage::CalcFixedDamage(context, static_cast<float>(damage));
    request.item = this;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(kCause);
    target->ReceiveHit(result, request);
    // Read only after ReceiveHit, which gets the result to fill in; the log line and the death
    // test both rely on this number.
    const std::int32_t dealt = result.lost;
    // Reaching exactly 0 counts as death: 30 hp against 30 dealt gives true, against 29 false.
    const bool dies = target->status.hp - dealt <= 0;
    if (Seen(*target)) {
        commands->AddCommand(new CCmdDamageAnim(target, false, delay));
        CGameObjManager& objects = target->Manager();
        if (CEffect* bolt = objects.CreateEffect(116)) {
            bolt->SetScale(2, 2);
            bolt->SetPosition(target->cell.x * CDungeonMap::kCellSize + 50, target->cell.y * CDungeonMap::kCellSize - 10);
            commands->AddCommand(new CCmdPlayEffect(&objects, bolt, nullptr, false, delay, delay + 1.125f));
        }
        commands->AddCommand(new CCmdSystemVoice(target, 1, delay));
        // A survivor returns to idle when the bolt's 1.125 run ends; a dying target gets no idle
        // step.
        if (!dies)
            commands->AddCommand(new CCmdIdleAnim(target, delay + 1.125f, true));
    }
    commands->AddCommand(new CCmdCallFunction(NewLookedUpMethod(target, &CActor::ApplyHitResult, result), delay + 0.4f));
    commands->AddCommand(new CCmdPlaySE(user && user->run ? user->run->sound : nullptr, 35, delay));
    Log(*commands, target,
        FormatLine("%sは招雷の札で、%sに%dのダメージをあたえた。", user ? user->GetName() : "", target->GetName(), dealt),
        delay);
    if (dies)
        QueueDeath(user, *target, kCause, delay);
}
