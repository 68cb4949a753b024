/*
 * Supplies the card's names, prices and abilities by looking its kind up in the tables, and
 * carries a condition from decision to aftermath. ApplyToTargets settles every result first, then
 * queues the lines and apply steps, and QueueAfterHit schedules OnTargetHit for each kept result.
 * That last step reads the HP after the apply step has had its time, which decides between
 * standing up and a death report.
 */
#include "items/cards/CCardImpl.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"
#include "items/CDungeonItemManager.h"
#include "items/CPlainItemImpl.h"
#include "items/ItemDescTable.h"
#include "items/cards/CardSteps.h"
#include "items/cards/CardTextTable.h"

using namespace CardSteps;

namespace {

constexpr float kCardAfterHitDelay = 0.3f;

const CardDesc* DescOf(const IItemImpl& card) { return GetCardDesc(card.GetKind()); }

// Kinds outside the 52 entries give null, which the callers take as having no line.
const char* LineOf(const std::array<const char*, 52>& table, std::int32_t kind)
{
    return kind >= 0 && kind < static_cast<std::int32_t>(table.size()) ? table[static_cast<std::size_t>(kind)] : nullptr;
}

CActor* ActorOf(IGameObj* object) { return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr; }

} // namespace

bool CCardImpl::LoadParams()
{
    const CardDesc* desc = DescOf(*this);
    Abilities() = desc ? desc->abilities : std::vector<std::int16_t>{};
    return true;
}

void CCardImpl::UpdateAbilityCapacity()
{
    const CardDesc* desc = DescOf(*this);
    // The capacity is set first because the base call works with it.
    SetCapacity(desc ? static_cast<std::int32_t>(desc->abilities.size()) : 0);
    IItemImpl::UpdateAbilityCapacity();
}

const char* CCardImpl::GetDisplayName() const
{
    const CDungeonItemManager* registry = ItemRegistry();
    // Without a registry there is no alias, so the true name is shown.
    const char* alias = registry ? registry->Identification().GetAlias(GetCategory(), GetKind()) : nullptr;
    return alias ? alias : GetName();
}

const char* CCardImpl::GetName() const
{
    const CardText* text = GetCardText(GetKind());
    return text ? text->name : "";
}

const char* CCardImpl::GetReading() const
{
    if (IsUnidentified())
        return kHiddenReading;
    const CardText* text = GetCardText(GetKind());
    return text ? text->reading : "";
}

const char* CCardImpl::GetDescription() const
{
    if (IsUnidentified())
        return kHiddenDescription;
    const CardText* text = GetCardText(GetKind());
    return text ? text->description : "";
}

std::int32_t CCardImpl::GetBuyPrice() const
{
    const CardDesc* desc = DescOf(*this);
    return desc && !desc->prices.empty() ? desc->prices[0].buy : 0;
}

std::int32_t CCardImpl::GetSellPrice() const
{
    const CardDesc* desc = DescOf(*this);
    return desc && !desc->prices.empty() ? desc->prices[0].sell : 0;
}

void CCardImpl::ApplyToTargets(CCommandController& commands, CActor* user, const std::vector<IGameObj*>& targets,
                               std::int32_t conditionKind, float time)
{
    if (!user)
        return;
    // Every hit is decided now, before anything is shown.
    std::vector<DamageResult> kept;
    std::int32_t damageSum = 0, damageCount = 0, conditionCount = 0;
    for (IGameObj* object : targets) {
        CActor* target = ActorOf(object);
        if (!target)
            continue;
        // The target's answer is final here; the loop further down only shows it.
        DamageResult result = HitSteps::ReceiveItemCondition(this, user, *target, conditionKind);
        if (!result.hit)
            continue;
        // The second loop finds its actor through the result, so an unset target is filled in. A
        // target already set is kept, as it may differ from the actor in the list.
        if (!result.target)
            result.target = target;
        // Sorts by HP lost, not by the condition asked for, since a condition can come back as
        // damage.
        if (result.lost > 0) {
            damageSum += result.lost;
            ++damageCount;
        } else {
            ++conditionCount;
        }
        kept.push_back(result);
    }
    if (kept.empty()) {
        Nothing(commands, *user, time);
        return;
    }
    std::uint8_t damageStyle = 0, conditionStyle = 0;
    // The average covers only results that cost HP: losses of 10 and 15 give 25 / 2 = 12. The
    // single damage lines then turn quiet.
    if (damageCount > 1) {
        Log(commands, *user, Format("平均%dのダメージをあたえた。", damageSum / damageCount), time);
        damageStyle = HitSteps::kQuietStyle;
    }
    const char* groupLine = LineOf(ConditionGroupMessages, conditionKind);
    // Without a group line for this kind the single lines keep their normal style, so the outcome
    // is still told.
    if (conditionCount > 1 && groupLine) {
        Log(commands, *user, groupLine, time);
        conditionStyle = HitSteps::kQuietStyle;
    }
    for (const DamageResult& result : kept) {
        CActor* target = ActorOf(result.target);
        if (!target)
            continue;
        HitSteps::AddApplyStep(commands, *target, result, time);
        // Checked before the condition kind, so a converted result gets a damage line and never
        // the inflict line.
        if (result.flags & DamageResult::kConverted) {
            const std::string line =
                target == user ? Format("%sは、%dのダメージをうけた！", target->GetName(), result.lost)
                               : Format("%sは%sに%dのダメージをあたえた。", user->GetName(), target->GetName(), result.lost);
            Log(commands, *user, line, time, damageStyle);
            HitSteps::AddDamageReactionSteps(commands, *target, time);
        } else if (result.conditionKind == conditionKind) {
            // This line takes no quiet style, so it stands out even when a group line has muted
            // the others. A result that is neither converted nor of the requested kind is applied
            // without a line or reaction.
            if (result.flags & DamageResult::kRedirected)
                Log(commands, *user, "呪詛返しが発動した！", time);
            if (const char* line = LineOf(ConditionInflictMessages, conditionKind))
                Log(commands, *user, Format(line, target->GetName()), time, conditionStyle);
            HitSteps::AddDamageReactionSteps(commands, *target, time);
        }
        // The delay puts this after the apply step at `time`, because OnTargetHit judges by the HP
        // left.
        QueueAfterHit(commands, result, time + kCardAfterHitDelay);
    }
}

void CCardImpl::OnTargetHit(const DamageResult& result, float time)
{
    CActor* target = ActorOf(result.target);
    if (!target)
        return;
    if (target->status.hp > 0) {
        target->PlayMotion(target->GetFacing());
        return;
    }
    if (!target->run || !target->run->turns)
        return;
    DeadInfo death;
    death.victim = target;
    // The result's own source comes first; the request's source stands in when it is unset.
    death.killer = result.source ? result.source : result.request.source;
    // `time` already includes the 0.3 s delay: a condition applied at 2.0 reports its death at 2.3
    // plus the result's own time.
    death.time = result.time + time;
    death.visible = result.visible;
    death.causeKind = result.request.hitKind;
    death.causeId = result.attackTypeId;
    death.givesExperience = 1;
    death.certain = 0;
    target->run->turns->AddDeadInfo(death);
}

void CCardImpl::QueueAfterHit(CCommandController& commands, const DamageResult& result, float time)
{
    // The result is captured by copy, as the list it came from is gone when the step runs.
    ItemStep(commands, this, time, [result, time](IItemImpl& card) { static_cast<CCardImpl&>(card).OnTargetHit(result, time); });
}

void CCardImpl::QueueUserIdle(CCommandController& commands, CActor* user, float time)
{
    // The HP are read while the commands are built, not at `time`.
    if (user && user->status.hp != 0)
        commands.AddCommand(new CCmdIdleAnim(user, time));
}

void CCardImpl::UseWithoutEffect(CCommandController* commands, CActor* user, IItemImpl*, float time)
{
    if (commands && user)
        Nothing(*commands, *user, time);
}
