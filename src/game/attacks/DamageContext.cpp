/*
 * Fills a DamageContext for one hit, taking the generator from the attacker's run or, failing
 * that, the defender's.
 */
#include "game/attacks/DamageContext.h"

#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"

namespace {

const ActorRunContext* RunOf(const CActor* attacker, IGameObj* defender)
{
    if (attacker && attacker->run)
        return attacker->run;
    if (defender && defender->GetGameObjType() == kGameObjActor)
        return static_cast<CActor*>(defender)->run;
    return nullptr;
}

CDungeonMap* MapOf(const CActor* attacker, IGameObj* defender)
{
    // An attacker settles the map even if its manager returns none; the defender is asked only
    // when there is no attacker.
    if (attacker)
        return attacker->Manager().GetMap();
    if (defender && defender->GetGameObjType() == kGameObjActor)
        return static_cast<CActor*>(defender)->Manager().GetMap();
    return nullptr;
}

} // namespace

// Everything is reset first, so callers must set power or critical chance after this call.
void DamageContext::InitForSkill(CActor* attacker_, IGameObj* defender_, CAttackMethod* method_)
{
    *this = DamageContext{};
    map = MapOf(attacker_, defender_);
    attacker = attacker_;
    defender = defender_;
    method = method_;
    const ActorRunContext* run = RunOf(attacker_, defender_);
    random = run ? run->random : nullptr;
}

void DamageContext::InitForItem(CActor* user, IGameObj* target, IItemImpl* item_)
{
    InitForSkill(user, target, nullptr);
    // Set last, since InitForSkill clears it.
    item = item_;
}
