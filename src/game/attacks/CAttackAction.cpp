/*
 * Runs the whole method inside Prepare, in the order Begin, Execute, Present, and returns whether
 * there is something to play.
 */
#include "game/attacks/CAttackAction.h"

#include "game/actors/CActor.h"
#include "game/attacks/CAttackMethod.h"

CAttackAction::CAttackAction(CActor* attacker, IGameObj* target, CAttackMethod* method)
    : ActAction(attacker), attacker_(attacker), target_(target), method_(method)
{
}

bool CAttackAction::Prepare()
{
    commands.Clear();
    if (!method_ || !attacker_)
        return false;
    method_->Begin(attacker_, target_, &commands);
    method_->SetReaction(flag_);
    if (!method_->Execute())
        return false;
    // Read after Execute, which can refill the list; an empty one means the player struck no extra
    // target.
    if (attacker_->status.category == kActorPlayer)
        attacker_->struckTarget = !method_->extraTargets.empty();
    const bool visible = method_->IsVisibleToPlayer();
    ok = visible;
    method_->SetVisible(visible);
    method_->Present();
    appliedAtOnce = !visible;
    return visible;
}
