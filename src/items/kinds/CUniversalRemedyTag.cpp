/*
 * Heals an actor of low strength and bad conditions, or kills it outright if it is of a kind that
 * can be sterilised. TryApply filters out targets with nothing to treat, while ApplyEffect tests
 * the same three states again because it can also be reached without that filter.
 */
#include "items/kinds/CUniversalRemedyTag.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/ItemKindTexts.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

bool CUniversalRemedyTag::TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay)
{
    CActor* actor = AsActor(target);
    if (!actor)
        return false;
    if (!CanSterilise(*actor) && !StrengthLow(*actor) && !BadConditionActive(*actor))
        return false;
    return ApplyEffect(commands, user, actor, delay);
}

bool CUniversalRemedyTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // All three states are read before anything is queued, so the log lines below describe the
    // target as it was before the cures run.
    const bool sterilise = CanSterilise(*target);
    const bool weak = StrengthLow(*target);
    const bool ill = BadConditionActive(*target);
    // A target with nothing to treat still counts as acted on here, whereas TryApply returns false
    // for it.
    if (!sterilise && !weak && !ill) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    if (Seen(*target)) {
        CGameObjManager& objects = target->Manager();
        if (CEffect* glow = HitSteps::CreateCellEffect(objects, 57, target->cell, {2, 2}, {50, 25}))
            commands->AddCommand(new CCmdPlayEffect(&objects, glow, nullptr, false, delay, delay + 0.9142857f));
        commands->AddCommand(new CCmdPlaySE(target->run ? target->run->sound : nullptr, 36, delay));
    }
    // Sterilising takes precedence: the return skips both cures, even when the target is also weak
    // or ill.
    if (sterilise) {
        QueueDeath(user, *target, kRemedyKillCause, delay);
        Log(*commands, target, FormatLine("%sを、殺菌処理した！", target->GetName()), delay);
        return true;
    }
    // Both cures are queued even if only one state was found; the flags only decide which lines
    // are logged.
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&CureBadConditions, target), delay));
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&RestoreStrength, target), delay));
    if (weak)
        Log(*commands, target, FormatLine("%sの、ちからは回復した。", target->GetName()), delay);
    if (ill)
        Log(*commands, target, FormatLine("%sの、状態異常は回復した。", target->GetName()), delay);
    return true;
}
