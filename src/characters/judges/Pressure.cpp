/*
 * Turns the Komachi in reach Quick by the same hit and result route that damaging attacks use.
 * Execute stores one result per target, and ApplyResults carries them out afterwards.
 */
#include "characters/judges/Pressure.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"

void Pressure::CollectTargets()
{
    // Cleared before the attacker check, so targets of an earlier use cannot linger when there is
    // no attacker.
    extraTargets.clear();
    if (!attacker)
        return;
    const CGameObjManager& manager = attacker->Manager();
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const CActor* actor = CharacterKit::AsActor(object);
        if (actor && !actor->HasFlags(kGameObjOffMap) && actor->status.type == static_cast<std::uint8_t>(eActorType::Komachi) &&
            IsInRange(attacker, actor, *this))
            extraTargets.push_back(object);
    }
}

bool Pressure::Execute()
{
    CollectTargets();
    // Emptied before the early return, so a failed attempt leaves ApplyResults nothing old to
    // apply.
    results_.clear();
    if (extraTargets.empty())
        return false;
    for (IGameObj* object : extraTargets) {
        const DamageRequest request = CharacterKit::ConditionRequest(attacker, object, Quick, -1); // its own length
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = kTypeId;
        static_cast<CActor*>(object)->ReceiveHit(result, request);
        // Stored after ReceiveHit, which fills in the target that ApplyResults reads.
        results_.push_back(result);
    }
    return true;
}

void Pressure::ApplyResults()
{
    for (const DamageResult& result : results_)
        ApplyResult(result.target, result);
}
