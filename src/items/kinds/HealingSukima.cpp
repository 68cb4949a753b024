/*
 * Heals the user each time an item goes in and puts the user to sleep once the container is full.
 * OnInsert queues the cure, the two stat restorations, the glow and the sleep check for the same
 * delay. The restorations are decided by ReceiveHit during the insert and only applied later,
 * while the sleep check does its whole decision when its command runs. Both kinds of hit name the
 * user as source and target.
 */
#include "items/kinds/HealingSukima.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"
#include "items/ItemKindTexts.h"
#include "items/LookedUpCall.h"
#include "items/kinds/ContainerSteps.h"

namespace {

constexpr std::int32_t kHitKind = 8;
constexpr std::int32_t kCause = 283;
constexpr std::int32_t kHealingSukimaStatHp = 1, kStatStrength = 7;
constexpr std::int32_t kHealEffect = 65;

// A hit of the user on itself; the caller fills in the stat or condition fields that belong to the
// damage kind.
DamageRequest Request(CActor& user, std::int32_t damageKind)
{
    DamageRequest request;
    request.source = &user;
    request.target = &user;
    request.hitKind = kHitKind;
    request.damageKind = damageKind;
    return request;
}

// A free function, so that a member call can be queued through NewLookedUpCall.
void ApplyResult(CActor* actor, DamageResult result) { actor->ApplyHitResult(result); }

// Tries each kind flagged as bad without asking first whether it is active.
void CureBadConditions(CActor* actor)
{
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
        if (HasConditionFlag(kind, kConditionBad))
            actor->conditions.RemoveCondition(kind);
}

// A stat brought up to its top: decided now, applied and told at the delay.
void Restore(CCommandController& commands, CActor& user, std::int32_t stat, std::int32_t gain, const char* line,
             float delay)
{
    // A user already at the top gives a gain of 0: the hit is still queued, but no line is
    // written.
    DamageRequest request = Request(user, 2);
    request.stat = stat;
    request.gained = gain;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = kCause;
    user.ReceiveHit(result, request);
    commands.AddCommand(new CCmdCallFunction(NewLookedUpCall(&ApplyResult, &user, result), delay));
    // Told with what the hit decided, which the target's handling may have changed.
    if (result.hit && result.gained > 0)
        ContainerSteps::Log(commands, &user, FormatLine(line, user.GetName(), result.gained), delay);
}

// A full container makes its user sleep; the lines go to the log at once.
void SleepCheck(HealingSukima* container, CActor* user, IItemImpl* item)
{
    // Judged when the command runs: a place still free, or another item having become the last
    // content, means this insert is not the one that filled the container.
    if (container->FreePlaces() > 0 || container->GetLastContent() != item)
        return;
    DamageRequest request = Request(*user, 6);
    request.conditionKind = Sleep;
    request.turns = -1;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = kCause;
    user->ReceiveHit(result, request);
    // The user's handling of the hit may clear it, and then neither sleep nor a message follows.
    if (!result.hit)
        return;
    // Applied before the messages and the death check, because that check reads the HP left
    // afterwards.
    user->ApplyHitResult(result);
    IMessageWindow* messages = MessagesOf(user);
    // The hit may have ended on something other than the user; a null or non-actor target falls
    // back to the user.
    auto* hit = result.target && result.target->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(result.target)
                                                                                  : user;
    // The sleep came out as damage, so the line reports the HP lost. This is tested first and wins
    // if the redirected flag is set as well.
    if (result.flags & DamageResult::kConverted) {
        if (messages)
            messages->AddMessage(FormatLine("%sは%dのダメージをうけた", hit->GetName(), result.lost), 0);
        if (hit->status.hp <= 0 && user->run && user->run->turns) {
            DeadInfo death;
            death.victim = hit;
            death.killer = user;
            death.causeKind = kHitKind;
            death.causeId = kCause;
            user->run->turns->AddDeadInfo(death);
        }
    } else if (result.flags & DamageResult::kRedirected) {
        if (messages)
            messages->AddMessage(FormatLine("%sは、寝てしまった！", hit->GetName()), 0);
    } else if (messages) {
        messages->AddMessage("心が満たされたら、眠くなってきた……。", 0);
    }
}

} // namespace

void HealingSukima::OnInsert(CCommandController* commands, CActor* user, IItemImpl* item, float delay)
{
    if (!commands || !user)
        return;
    ContainerSteps::Log(*commands, user, FormatLine("%sの心は、満たされた。", user->GetName()), delay);
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&CureBadConditions, user), delay));
    // The gain is measured now: 30 of 50 HP asks for 20, even if HP changes before the delay.
    Restore(*commands, *user, kHealingSukimaStatHp, user->status.GetMaxHp() - user->status.hp, "%sは、ＨＰが%d回復した！", delay);
    Restore(*commands, *user, kStatStrength, user->status.StrengthCeiling() - user->GetStrength(),
            "%sは、ちからが%d回復した！", delay);
    if (CEffect* effect = HitSteps::CreateCellEffect(user->Manager(), kHealEffect, user->cell, {2, 2}, {50, 30}))
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, delay));
    // Carries the item along so that SleepCheck can tell whether it is still the last one put in.
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&SleepCheck, this, user, item), delay));
}
