/*
 * Turns damage, conditions, healing and item effects into hit results, and for most of them into
 * timed commands. The target's ReceiveHit settles a result first, possibly refusing, redirecting
 * or converting it; messages, animation and the step that applies it are then queued for a given
 * time. As applying is deferred, the death checks subtract the loss from the current HP
 * themselves. Queued steps hold handles rather than plain actor pointers and do nothing if the
 * actor is gone. The item functions at the end queue nothing and hand their results to the caller.
 */
#include "game/turns/HitSteps.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/ActorHandle.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/DeathHandle.h"
#include "game/actors/IActorItemHost.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr std::int32_t kHurtVoice = kVoiceDamage;
constexpr std::int32_t kHitSound = 5;
constexpr std::int32_t kItemEffect = 47, kItemSound = 21;
constexpr std::int32_t kConvertedEffect = 81;
constexpr std::int32_t kHitWithoutAttacker = 9, kHitHealing = 10;
constexpr std::int32_t kDamageFixed = 2, kDamageCondition = 6;
constexpr std::int32_t kStatCondition = 0, kStatHp = 1, kStatMaxHp = 2, kStatSatiety = 4, kStatMaxSatiety = 5,
                       kStatStrength = 7, kStatMaxStrength = 8, kStatLevel = 9;
constexpr std::int16_t kHealingTypeId = 311;

IMessageWindow* MessagesOf(const CActor& actor) { return actor.run ? actor.run->messages : nullptr; }
SoundManager* SoundOf(const CActor& actor) { return actor.run ? actor.run->sound : nullptr; }
ITurnHooks* TurnsOf(const CActor& actor) { return actor.run ? actor.run->turns : nullptr; }

bool IsSeen(const CActor& actor)
{
    // Without a map there is nothing to test against, so the actor counts as seen.
    const CDungeonMap* map = actor.Manager().GetMap();
    return !map || map->IsTileVisible(&actor, actor.cell);
}

/// A possible death, queued when the killing hit lands.
void AddDeathStep(CCommandController& commands, CActor& victim, const DeadInfo& death, float time)
{
    // The hooks are looked up now, but the death is held through a handle and resolved only when
    // the step runs. If it no longer resolves, no death is reported.
    if (ITurnHooks* turns = TurnsOf(victim))
        TimedSteps::Call(commands, time, [turns, held = DeathHandle(death)] {
            if (const std::optional<DeadInfo> found = held.Get())
                turns->AddDeadInfo(*found);
        });
}

// The damage formula a hit without a weapon passes through.
std::int32_t FixedDamage(CActor& target, std::int32_t base)
{
    // User and item are null, so only the target enters the formula. The result may therefore
    // differ from the base amount.
    DamageContext context;
    context.InitForItem(nullptr, &target, nullptr);
    return Damage::CalcFixedDamage(context, static_cast<float>(base));
}

// Whether an item's effect lands on its target: the hit check of its hit kind.
bool ItemHits(CActor* user, CActor& target, IItemImpl* item, std::int32_t hitKind)
{
    DamageContext context;
    context.InitForItem(user, &target, item);
    return Damage::HitCheck(hitKind, context);
}

// Accepts null. It looks at the condition at the moment it runs, so a step using it must come
// after the one that applies Slow.
void ResetGaugeIfSlow(CActor* actor)
{
    if (actor && actor->conditions.IsActive(Slow))
        actor->gauge = static_cast<std::int16_t>(actor->GetSpeed());
}

} // namespace

using TimedSteps::Format;

namespace HitSteps {

// The result is captured by value because the caller's copy is usually a local that is gone when
// the step runs. The target is looked up again through its handle.
void AddApplyStep(CCommandController& commands, CActor& target, const DamageResult& result, float time)
{
    TimedSteps::Call(commands, time, [handle = ActorHandle(&target), result] {
        if (CActor* hit = handle.Get())
            hit->ApplyHitResult(result);
    });
}

// Queue this after the apply step of the same time: the gauge is touched only if Slow is already
// active when the step runs.
void AddSlowGaugeStep(CCommandController& commands, CActor& actor, float time)
{
    TimedSteps::Call(commands, time, [handle = ActorHandle(&actor)] {
        if (CActor* slowed = handle.Get())
            ResetGaugeIfSlow(slowed);
    });
}

// Answers null when the effect cannot be created, so callers must check before touching it. The
// position is the cell's corner plus the centre offset: cell x 3 with centre 50 lands at 3 *
// kCellSize + 50.
CEffect* CreateCellEffect(CGameObjManager& objects, std::int32_t effectId, GridPoint cell, FloatPoint scale,
                          FloatPoint centre)
{
    CEffect* effect = objects.CreateEffect(effectId);
    if (!effect)
        return nullptr;
    effect->SetScale(scale.x, scale.y);
    effect->SetCentre(centre.x, centre.y);
    effect->SetCell(cell.x, cell.y);
    effect->SetPosition(static_cast<float>(cell.x) * CDungeonMap::kCellSize + centre.x,
                        static_cast<float>(cell.y) * CDungeonMap::kCellSize + centre.y);
    return effect;
}

// Only voice and animation: no damage is applied and visibility is not tested, so both remain the
// caller's business.
void AddDamageReactionSteps(CCommandController& commands, CActor& actor, float time)
{
    commands.AddCommand(new CCmdSystemVoice(&actor, kHurtVoice, time, false, false, SoundOf(actor)));
    commands.AddCommand(new CCmdDamageAnim(&actor, false, time));
}

void AddItemEffectSteps(CCommandController& commands, CActor& actor, float time, bool force)
{
    // With force set, the effect and sound are queued even for an actor out of sight.
    if (!force && !IsSeen(actor))
        return;
    CEffect* effect = CreateCellEffect(actor.Manager(), kItemEffect, actor.cell, {2.0f, 2.0f}, {50.0f, 25.0f});
    if (effect)
        effect->playRate = 1.5f;
    commands.AddCommand(new CCmdPlayOneShotEffect(effect, time));
    commands.AddCommand(new CCmdPlaySE(SoundOf(actor), kItemSound, time));
}

// Damage that has no attacker. False means the hit was refused; true can also mean that it landed
// but cost nothing, in which case no message, reaction or death follows.
bool AddDamageTakenSteps(CCommandController& commands, CActor& actor, std::int32_t causeId, std::int32_t baseDamage,
                         float time)
{
    DamageRequest request;
    request.target = &actor;
    request.hitKind = kHitWithoutAttacker;
    request.damageKind = kDamageFixed;
    request.stat = kStatHp;
    request.lost = FixedDamage(actor, baseDamage);
    DamageResult result;
    // Preset as a hit because no hit check is rolled here; ReceiveHit may still clear it.
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(causeId);
    actor.ReceiveHit(result, request);
    // Queued before the outcome is examined, so a refused or harmless result also reaches
    // ApplyHitResult.
    AddApplyStep(commands, actor, result, time);
    if (!result.hit)
        return false;
    if (result.lost < 1)
        return true;
    commands.AddCommand(new CCmdLogMessage(MessagesOf(actor), Format("%sは%dのダメージをうけた", actor.GetName(), result.lost), time));
    // Tested against HP that the queued step has not yet reduced: 12 HP and a loss of 12 leave 0,
    // which is below 1, so the actor falls.
    const bool falls = actor.status.hp - result.lost < 1;
    if (result.visible) {
        commands.AddCommand(new CCmdDamageAnim(&actor, false, time));
        commands.AddCommand(new CCmdSystemVoice(&actor, kHurtVoice, time, false, false, SoundOf(actor)));
        commands.AddCommand(new CCmdPlaySE(SoundOf(actor), kHitSound, time));
        // A falling actor is not sent back to its idle motion; a short wait takes the place of the
        // idle step a survivor gets 0.2 s later.
        if (falls)
            commands.AddCommand(new CCmdWait(true, 0.1f));
        else
            commands.AddCommand(new CCmdIdleAnim(&actor, time + 0.2f));
    }
    // The killer stays unset, as the cause alone describes this death.
    if (falls) {
        DeadInfo death;
        death.victim = &actor;
        death.time = time;
        death.visible = result.visible;
        death.causeKind = kHitWithoutAttacker;
        death.causeId = causeId;
        AddDeathStep(commands, actor, death, time);
    }
    return true;
}

// Inflicts a condition and queues what became of it. The source may be null. On a refusal it
// answers false and has queued nothing; otherwise the steps go to the actor who really received
// the hit, who may not be the target.
bool AddConditionSteps(CCommandController& commands, CActor* source, CActor& target, std::int32_t hitKind,
                       std::int32_t attackTypeId, std::int32_t conditionKind, std::int32_t turns, float time,
                       bool quiet, std::uint16_t conditionFlags)
{
    DamageRequest request;
    request.source = source;
    request.target = &target;
    request.hitKind = hitKind;
    request.damageKind = kDamageCondition;
    request.stat = kStatCondition;
    request.conditionKind = conditionKind;
    request.turns = static_cast<std::int16_t>(turns);
    request.conditionFlags = conditionFlags;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(attackTypeId);
    // Sampled before ReceiveHit, so that the check further down compares against the target's
    // state from before this hit.
    const bool wasSlow = target.conditions.IsActive(Slow);
    target.ReceiveHit(result, request);
    if (!result.hit)
        return false;
    // A redirect hands the hit to the curse holder; the result names who received it.
    CActor* hit = dynamic_cast<CActor*>(result.target);
    // If the result names no actor, the original target is used.
    if (!hit)
        hit = &target;
    // The quiet style affects only the log lines; animation, voice and sound still depend on
    // visibility.
    const std::uint8_t style = quiet ? kQuietStyle : 0;
    IMessageWindow* messages = MessagesOf(*hit);
    SoundManager* sound = SoundOf(*hit);
    AddApplyStep(commands, *hit, result, time);
    const bool seen = result.visible != 0;
    // A negative kind means no condition remains to be announced.
    if (result.conditionKind >= 0) {
        if (result.flags & DamageResult::kRedirected)
            commands.AddCommand(new CCmdLogMessage(messages, "呪詛返しが発動した！", time, style));
        if (seen)
            commands.AddCommand(new CCmdIdleAnim(hit, time));
        // Only an actor that was not slow before gets its gauge reset, so renewing Slow leaves the
        // gauge alone. A redirect's receiver is checked here, as wasSlow speaks only for the
        // target. The step follows the apply step queued above, as it needs the condition in
        // place.
        if (result.conditionKind == Slow && !(hit == &target ? wasSlow : hit->conditions.IsActive(Slow)))
            AddSlowGaugeStep(commands, *hit, time);
        const std::size_t kind = static_cast<std::size_t>(result.conditionKind);
        // A kind beyond the table or with a null entry takes effect without a message.
        if (kind < ConditionInflictMessages.size() && ConditionInflictMessages[kind])
            commands.AddCommand(
                new CCmdLogMessage(messages, Format(ConditionInflictMessages[kind], hit->GetName()), time, style));
    }
    // The condition became damage, so the hit is shown and logged like a blow, with result.lost as
    // the amount.
    if (result.flags & DamageResult::kConverted) {
        if (seen) {
            CEffect* effect =
                CreateCellEffect(hit->Manager(), kConvertedEffect, hit->cell, {1.5f, 1.5f}, {50.0f, 30.0f});
            commands.AddCommand(new CCmdPlayEffect(&hit->Manager(), effect, nullptr, false, time));
            commands.AddCommand(new CCmdDamageAnim(hit, false, time));
            commands.AddCommand(new CCmdSystemVoice(hit, kHurtVoice, time, false, false, sound));
            commands.AddCommand(new CCmdPlaySE(sound, kHitSound, time));
            // Only a survivor returns to idle; one who falls stays in the damage motion.
            if (hit->status.hp - result.lost > 0)
                commands.AddCommand(new CCmdIdleAnim(hit, time + 0.4f));
        }
        const std::string line = source ? Format("%sは%sに%dのダメージをあたえた。", source->GetName(), hit->GetName(), result.lost)
                                        : Format("%sは%dのダメージをうけた", hit->GetName(), result.lost);
        commands.AddCommand(new CCmdLogMessage(messages, line, time, style));
        // The victim is the actual receiver, which after a redirect may differ from the target.
        // With 7 HP, a loss of 7 counts as a death and a loss of 6 does not.
        if (hit->status.hp - result.lost < 1) {
            DeadInfo death;
            death.victim = hit;
            death.killer = source;
            death.time = time;
            death.visible = result.visible;
            death.causeKind = hitKind;
            death.causeId = attackTypeId;
            AddDeathStep(commands, *hit, death, time);
        }
    }
    return true;
}

// Handles an HP gain only; amounts below 1 do nothing. The message shows result.gained, read after
// ReceiveHit, rather than the amount asked for.
void AddStatChangeSteps(std::int32_t amount, CCommandController& commands, CActor& actor, float time)
{
    if (amount < 1)
        return;
    DamageRequest request;
    request.target = &actor;
    request.hitKind = kHitHealing;
    request.damageKind = kDamageFixed;
    request.stat = kStatHp;
    request.gained = amount;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = kHealingTypeId;
    actor.ReceiveHit(result, request);
    AddApplyStep(commands, actor, result, time);
    commands.AddCommand(
        new CCmdLogMessage(MessagesOf(actor), Format("%sは、ＨＰが%d回復した！", actor.GetName(), result.gained), time));
}

namespace {

// A category's attack type ids start at firstTypeId and the item's own kind is added to it: a drug
// of kind 3 gives 186 + 3 = 189.
struct ItemHitKind {
    std::int32_t category;
    std::int32_t hitKind;
    std::int32_t firstTypeId;
};
// Items by category: the hit kind and the first attack type id of the category's kinds.
constexpr std::array<ItemHitKind, 6> kItemHitKinds{{
    {3, 4, 172}, // food
    {4, 5, 186}, // drug
    {5, 6, 209}, // card
    {6, 7, 250}, // tag
    {7, 8, 272}, // sukima
    {10, 9, 287}, // trap
}};

// Who and what one item hit comes from.
struct ItemHitOrigin {
    IItemImpl* item;
    CActor* user;
    // This and causeId stay negative if neither the caller nor the category table supplies a
    // value.
    std::int32_t hitKind;
    std::int32_t causeId;
};

// A negative hitKind or causeId asks for the value from the table, each on its own: hit kind 9
// with cause -1 for a drug of kind 3 keeps 9 and derives 189. Without an item, an item host or a
// matching row, the arguments pass through unchanged.
ItemHitOrigin OriginOf(IItemImpl* item, CActor* user, CActor& target, std::int32_t hitKind, std::int32_t causeId)
{
    ItemHitOrigin origin{item, user, hitKind, causeId};
    IActorItemHost* items = target.run ? target.run->items : nullptr;
    if (item && items && (hitKind < 0 || causeId < 0)) {
        const std::int32_t category = items->Category(item);
        for (const ItemHitKind& row : kItemHitKinds)
            if (row.category == category) {
                origin.hitKind = hitKind < 0 ? row.hitKind : hitKind;
                origin.causeId = causeId < 0 ? row.firstTypeId + items->Kind(item) : causeId;
            }
    }
    return origin;
}

// The request is taken by value, so filling in the parties leaves the caller's copy unchanged and
// ready for a second hit. ReceiveHit runs even after a failed hit check, with hit at 0.
DamageResult ReceiveItemHit(const ItemHitOrigin& origin, CActor* from, CActor& target, DamageRequest request)
{
    request.source = from;
    request.target = &target;
    request.hitKind = origin.hitKind;
    request.item = origin.item;
    DamageResult result;
    result.hit = ItemHits(from, target, origin.item, origin.hitKind) ? 1 : 0;
    result.attackTypeId = static_cast<std::int16_t>(origin.causeId);
    target.ReceiveHit(result, request);
    return result;
}

/// One stat change of an item as a hit result; a reflected one is made again for the other
/// party. Answers whether the change lands on the target.
bool SetupItemHitInfo(const ItemHitOrigin& origin, CActor& target, std::int32_t stat, std::int32_t change,
                      std::vector<DamageResult>& results)
{
    // The sign of the change selects the field and the amount is stored positive: -30 becomes lost
    // = 30, and 30 becomes gained = 30.
    DamageRequest request;
    request.damageKind = kDamageFixed;
    request.stat = stat;
    (change < 0 ? request.lost : request.gained) = change < 0 ? -change : change;
    const DamageResult result = ReceiveItemHit(origin, origin.user, target, request);
    // Recorded even when it missed, so a reader of the list has to look at each result's hit.
    results.push_back(result);
    // The reflected hit swaps the parties, with the target as source and the user as receiver. It
    // needs a user other than the target, or there would be nobody to turn to.
    if ((result.flags & DamageResult::kRedirected) && origin.user && origin.user != &target)
        results.push_back(ReceiveItemHit(origin, &target, *origin.user, request));
    // Speaks for the first hit only; the outcome of a reflected one is found in the results.
    return result.hit != 0;
}

// The condition of an item use through the target's hit handling, which may refuse it, turn it
// to the curse holder or convert it into damage; the outcome is written back.
CActor* InflictItemCondition(const ItemHitOrigin& origin, CActor& target, ItemEffectParams& changes,
                             ItemEffectCondition& condition, std::vector<DamageResult>& results)
{
    DamageRequest request;
    request.damageKind = kDamageCondition;
    request.stat = kStatCondition;
    request.conditionKind = condition.kind;
    request.turns = condition.turns;
    const DamageResult result = ReceiveItemHit(origin, origin.user, target, request);
    // A refusal is reported by setting the kind to -1, and no result is recorded for it.
    if (!result.hit) {
        condition.kind = -1;
        return &target;
    }
    CActor* subject = &target;
    // If the named receiver is not an actor, the flag is still set but the original target remains
    // the subject.
    if (result.flags & DamageResult::kRedirected) {
        condition.flags |= ItemEffectCondition::kTurnedBack;
        if (auto* holder = dynamic_cast<CActor*>(result.target))
            subject = holder;
    }
    // The loss replaces whatever HP change the item carried: lost 20 sets changes.hp to -20. The
    // caller must then leave HP alone, because this result already contains that loss.
    if (result.flags & DamageResult::kConverted) {
        condition.flags |= ItemEffectCondition::kTurnedToDamage;
        condition.kind = -1;
        changes.hp = -result.lost;
    } else {
        condition.kind = result.conditionKind;
    }
    results.push_back(result);
    return subject;
}

} // namespace

// On entry, changes holds the amounts the item asks for; on return, the amounts that landed after
// clamping and hit checks. Results are appended in the order they were decided and are not applied
// here. The returned actor is the one the condition fell on, while the stat changes are aimed at
// the target.
CActor* BuildItemStatResults(IItemImpl* item, CActor* user, CActor& target, ItemEffectParams& changes,
                             std::vector<DamageResult>& results, ItemEffectCondition* condition, std::int32_t hitKind,
                             std::int32_t causeId)
{
    const ItemHitOrigin origin = OriginOf(item, user, target, hitKind, causeId);
    CActor* subject = &target;
    // The condition is settled before the stats because its conversion into damage decides whether
    // the HP step below may run.
    if (condition && condition->kind >= 0)
        subject = InflictItemCondition(origin, target, changes, *condition, results);
    const bool converted = condition && (condition->flags & ItemEffectCondition::kTurnedToDamage);
    // Each change lands as decided: the amount to write back, or 0 when it is refused or missed.
    const auto land = [&](std::int32_t stat, std::int32_t change) {
        // A change of 0 stops here, with no hit check and no result, so a stat already at its
        // limit adds nothing to the list.
        return change != 0 && SetupItemHitInfo(origin, target, stat, change, results) ? change : 0;
    };
    const ActorStatus& status = target.status;
    const std::int32_t maxHp = status.GetMaxHp();
    // The clamp works on the resulting maximum and the difference is what lands: 990 with +20 is
    // cut to 999, so the change becomes 9.
    changes.maxHp = land(kStatMaxHp, std::clamp(maxHp + changes.maxHp, 1, 999) - maxHp);
    // HP stops at the maximum the use leaves (the maximum's change lands first).
    const std::int32_t newMaxHp = maxHp + changes.maxHp;
    // With 95 HP of an unchanged maximum of 100, +20 becomes +5. After a conversion this is
    // skipped, or the damage would be counted twice.
    if (!converted)
        changes.hp = land(kStatHp, std::clamp(status.hp + changes.hp, 0, newMaxHp) - status.hp);
    // Satiety is limited by this new maximum: 95 of 100, with +10 to the maximum and +30 satiety,
    // goes to 110, a change of +15.
    const std::int32_t newMaxSatiety = std::clamp(status.maxSatiety + changes.maxSatiety, 0, 200);
    changes.maxSatiety = land(kStatMaxSatiety, newMaxSatiety - status.maxSatiety);
    changes.satiety = land(kStatSatiety, std::clamp(status.satiety + changes.satiety, 0, newMaxSatiety) - status.satiety);
    const std::int32_t newMaxStrength = std::clamp(status.maxStrength + changes.maxStrength, 1, 15);
    changes.maxStrength = land(kStatMaxStrength, newMaxStrength - status.maxStrength);
    // The bonus raises the ceiling for current strength but not the maximum itself: maximum 8 and
    // bonus 2 give 10, so strength 9 with +3 gains only 1.
    const std::int32_t ceiling = std::clamp(newMaxStrength + status.strengthBonus, 1, 15);
    const std::int32_t strength = target.GetStrength();
    changes.strength = land(kStatStrength, std::clamp(strength + changes.strength, 0, ceiling) - strength);
    if (changes.level != 0) {
        // An actor without levels moves its rank instead, within 0-4.
        const std::int32_t now = status.level != 0 ? status.level : status.rank;
        // Level 98 with +3 stops at 99 and yields 1; rank 3 with +2 stops at 4 and also yields 1.
        // Either way the change is sent under the level stat.
        const std::int32_t next = status.level != 0 ? std::clamp(now + changes.level, 1, 99) : std::clamp(now + changes.level, 0, 4);
        changes.level = land(kStatLevel, next - now);
    }
    return subject;
}

// Inflicts only a condition, with hit kind and cause derived from the item. Nothing is queued or
// applied, so the caller has to read a miss, redirect or conversion from the returned result and
// apply it.
DamageResult ReceiveItemCondition(IItemImpl* item, CActor* user, CActor& target, std::int32_t conditionKind,
                                  std::int32_t turns)
{
    DamageRequest request;
    request.damageKind = kDamageCondition;
    request.stat = kStatCondition;
    request.conditionKind = conditionKind;
    request.turns = static_cast<std::int16_t>(turns);
    return ReceiveItemHit(OriginOf(item, user, target, -1, -1), user, target, request);
}

} // namespace HitSteps
