/*
 * Gives the two slots callbacks that check the acting object, build the action and hand it to the
 * manager. A caller gets false when the object is no actor, when an attack has no method, or when
 * the manager refuses.
 */
#include "game/attacks/AttackActionSlots.h"

#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/CCollectPowerAction.h"

namespace {

CActor* AttackActionSlotsAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

} // namespace

void InstallAttackActionSlots(ActionMakers& makers, CActionManager& manager)
{
    // The manager is captured by reference, so it must outlive the slots that hold these
    // callbacks.
    makers.attack.Set([&manager](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool reaction) {
        CActor* actor = AttackActionSlotsAsActor(attacker);
        if (!actor || !method)
            return false;
        auto* action = new CAttackAction(actor, target, method);
        action->SetReaction(reaction);
        return manager.PushAction(action);
    });
    makers.collectPower.Set([&manager](IGameObj* actor, IGameObj* item) {
        CActor* collector = AttackActionSlotsAsActor(actor);
        return collector && manager.PushConcurrentAction(new CCollectPowerAction(collector, item));
    });
}
