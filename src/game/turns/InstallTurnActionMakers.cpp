/*
 * Turns three kinds of request into queued actions: each lambda casts the plain game object to an
 * actor, builds the action and hands it to the queue. A null or non-actor subject answers false
 * before anything is built. The lambdas hold the queue by reference, so it must outlive the
 * makers.
 */
#include "game/turns/InstallTurnActionMakers.h"

#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/turns/CBurnoutAction.h"
#include "game/turns/CLevelUpAction.h"
#include "game/turns/CReviveAction.h"
#include "game/actors/CActor.h"

void InstallTurnActionMakers(ActionMakers& makers, CActionManager& queue)
{
    makers.burnout.Set([&queue](IGameObj* actor) {
        auto* burning = dynamic_cast<CActor*>(actor);
        return burning && queue.PushAction(new CBurnoutAction(burning));
    });
    makers.levelUp.Set([&queue](IGameObj* actor, std::int32_t amount) {
        auto* taker = dynamic_cast<CActor*>(actor);
        return taker && queue.PushAction(new CLevelUpAction(taker, amount));
    });
    makers.revive.Set([&queue](IGameObj* victim, IGameObj* other, std::int32_t mode, float value) {
        auto* revived = dynamic_cast<CActor*>(victim);
        if (!revived)
            return false;
        // A null or non-actor partner becomes null and the revival still goes ahead.
        auto* partner = dynamic_cast<CActor*>(other);
        const bool flag = (mode & ActionMakers::kReviveFlag) != 0;
        CReviveAction* action = mode & ActionMakers::kReviveNearCompanion
                                    ? new CReviveAction(revived, partner, flag, value)
                                    : new CReviveAction(revived, partner, flag, (mode & ActionMakers::kReviveSwapped) != 0);
        // Bits 4-5 hold the vanish kind and bits 6-7 the appear kind: 0x90 in them gives 1 and 2.
        if (mode & ActionMakers::kRevivePresented) {
            action->SetVanishKind(mode >> 4 & 3);
            action->SetAppearKind(mode >> 6 & 3);
        }
        return queue.PushAction(action);
    });
}
