// The actor's side of a hit: deciding it (CActor::ReceiveHit) and applying it when the
// presentation reaches it (CActor::ApplyHitResult). It sits beside the formulas because a
// condition converted into damage is priced by them.

#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/CounterCondition.h"
#include "game/actors/ExperienceTable.h"
#include "game/actors/IActorController.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/actors/ReactionInfo.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/OrbType.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::int32_t kActorHitsConditionDamageKind = 6;
constexpr std::int32_t kBlessedProperty = 2, kCurseProperty = 6;

bool IsHpStat(const DamageRequest& request) { return request.stat == 1; }

} // namespace

void CActor::ReceiveHit(DamageResult& out, const DamageRequest& request)
{
    out.request = request;
    out.source = request.source;
    out.target = request.target;
    const CDungeonMap* map = manager_.GetMap();
    out.visible = map && map->IsTileVisible(this, cell) ? 1 : 0;

    // The conditions may rewrite the loss (Invincible, Armor): they work on a copy whose loss
    // is the one that reaches the result.
    DamageRequest working = request;
    if (out.hit) {
        // A request that takes a condition away cures its own target: it is neither turned to
        // the curse holder nor converted into damage.
        const bool removal = (request.conditionFlags & DamageResult::kRemove) != 0;
        // Of the conditions only those flagged reflectable qualify; damage kinds 4 and 5 qualify
        // whatever the stat.
        const bool redirectable =
            (request.damageKind == kActorHitsConditionDamageKind && !removal &&
             HasConditionFlag(request.conditionKind, kConditionReflectable)) ||
            request.damageKind == 4 || request.damageKind == 5;
        // The test against this keeps a curse holder from passing a hit to itself without end. The
        // nested call rewrites the whole result for the new target, flags included, so kRedirected
        // can be added only afterwards and nothing below may run for the old target.
        if (status.category == kActorPlayer && CurseReflectionTarget && CurseReflectionTarget != this && redirectable) {
            DamageRequest redirected = request;
            redirected.target = CurseReflectionTarget;
            CurseReflectionTarget->ReceiveHit(out, redirected);
            out.flags |= DamageResult::kRedirected;
            return;
        }
        if (request.stat == 0 && request.damageKind == kActorHitsConditionDamageKind) {
            out.conditionKind = request.conditionKind;
            out.flags = request.conditionFlags;
            out.turns = request.turns;
            if (request.conditionFlags & DamageResult::kRemove) {
                // Removal succeeds only on an active condition; otherwise the hit becomes a miss.
                out.hit = conditions.IsActive(request.conditionKind) ? 1 : 0;
            } else {
                // Admit gets local copies, and the result takes their values afterwards, so a kind
                // or turn count changed there is the one decided.
                std::int32_t kind = request.conditionKind;
                std::int16_t turns = request.turns;
                out.hit = conditions.Admit(kind, turns) ? 1 : 0;
                out.conditionKind = kind;
                out.turns = turns;
                // An active condition without kConditionReapply cannot be set again: the hit
                // becomes a miss with kind -1, which also keeps it out of the conversion below.
                if (out.hit && conditions.IsActive(kind) && !HasConditionFlag(kind, kConditionReapply)) {
                    out.hit = 0;
                    out.conditionKind = -1;
                }
            }
            const float convert = removal ? 0.0f : OrbBonus(OrbType::Convert, 0.1f, 0.05f, OrbType::kShield);
            if (out.hit && convert > 0 && out.conditionKind >= 0) {
                std::int32_t again = out.conditionKind;
                std::int16_t turns = out.turns;
                // The larger the orb bonus, the smaller the share of current HP paid: with a bonus
                // of 0.1 the rate is 0.5, so 81 HP give 40.5, rounded up to 41 before
                // CalcFixedDamage.
                const float rate = 0.6f - convert;
                if (conditions.Admit(again, turns) && HasConditionFlag(again, kConditionConvertible)) {
                    DamageContext ctx;
                    ctx.InitForItem(request.source, this, nullptr);
                    // The replacement is an HP hit of kind 2, so the nested call skips both the
                    // redirect and this condition branch and cannot convert again. The condition
                    // fields are cleared so that the result names no condition.
                    DamageRequest damage = request;
                    damage.damageKind = 2;
                    damage.stat = 1;
                    damage.conditionKind = -1;
                    damage.conditionFlags = 0;
                    damage.turns = -1;
                    damage.lost = Damage::CalcFixedDamage(
                        ctx, std::ceil(static_cast<float>(status.hp) * rate));
                    out.hit = 1;
                    ReceiveHit(out, damage);
                    // Added after the nested call because that call overwrites out.flags.
                    out.flags |= DamageResult::kConverted;
                    return;
                }
            }
            // The lines after this block copy kind and turns from the working request, so what was
            // decided here has to be written back into it first.
            working.conditionKind = out.conditionKind;
            working.turns = out.turns;
        }
        if (out.hit)
            conditions.NotifyHit(working);
    }
    // The stored request gets the rewritten loss too, so the two copies in the result agree. This
    // is done for misses as well, before the early return.
    out.request.lost = working.lost;
    out.lost = working.lost;
    out.gained = working.gained;
    out.conditionKind = working.conditionKind;
    out.flags = working.conditionFlags;
    out.turns = working.turns;
    if (!out.hit)
        return;

    if (request.stat >= 10 && request.stat <= 12) {
        out.itemProperty = request.itemProperty;
        out.passedByte = request.passedByte;
        out.itemAmount = request.itemAmount;
        out.item = request.item;
        IActorItemHost* items = run ? run->items : nullptr;
        const bool blessed = items && request.item && items->IsBlessed(request.item);
        // A blessed item resists a raise of property 2 and a lowering of property 6: amount 1 on
        // property 2 misses, while amount -1 on it lands.
        const bool resisted = blessed && ((request.itemProperty == kBlessedProperty && request.itemAmount > 0) ||
                                          (request.itemProperty == kCurseProperty && request.itemAmount < 0));
        out.hit = resisted ? 0 : 1;
    }
    // Called after the item test, so the behaviour is handed the hit value that test left, which
    // is 0 for a resisted item change.
    if (IActorImpl* behaviour = GetBehaviour())
        behaviour->OnHit(out, request);

    // Hits that are reactions themselves queue none, which keeps two actors from countering each
    // other without end.
    if (IsHpStat(request) && !request.reaction && run && run->turns) {
        Kavra::Random::IKavraRandomGenerator* random = run->random;
        const std::int32_t lost = out.lost;
        if (request.source && request.source != this && lost > 0) {
            if (status.category == kActorPlayer) {
                const float c = OrbBonus(OrbType::Counter, 0.2f, 0.05f, OrbType::kShield);
                // The counter's strength is a share of the loss but at least 1: a loss of 20 with
                // a bonus of 0.25 passes 5.
                if (c > 0)
                    run->turns->AddReaction({this, request.source, ReactionInfo::kCounterWithEntry5,
                                             std::max(1, Damage::Round(static_cast<float>(lost) * c))});
            } else if (status.category == kActorFriend) {
                const std::int32_t n = CountOrb(OrbType::CounterAttack);
                // One orb needs a roll of 75 or less; two raise the limit to 100, which every roll
                // meets.
                if (n > 0 && random && random->NextIntRange(1, 100) <= n * 25 + 50)
                    run->turns->AddReaction({this, request.source, ReactionInfo::kCounterNormal, -1});
            }
            // The roll comes last in the condition, so an actor without the orb draws nothing from
            // the random generator.
            if (CountOrb(OrbType::Endowment, OrbType::kShield) > 0 && random &&
                random->NextIntRange(1, 100) <= static_cast<std::int32_t>(OrbBonus(OrbType::Endowment, 10, 5, OrbType::kShield)))
                run->turns->AddReaction({this, request.source, ReactionInfo::kDropEndowedMoney, -1});
        }
        // A quarter of the loss, rounded up: 1 gives 1, 8 gives 2 and 9 gives 3. Unlike the
        // reactions above, this one needs no source.
        if (status.category == kActorPlayer && lost > 0 && GrudgeReturnTarget)
            run->turns->AddReaction({this, GrudgeReturnTarget, ReactionInfo::kCounterWithEntry6, (lost + 3) / 4});
    }
    if (const EventRecord* event = GetEvent(kEventModeTakeDamage); event && run && run->actions)
        run->actions->event(this, nullptr, *event);
}

// Takes the loss and gives back the Masochist orbs' heal in one step. A hidden popup also hides
// the heal's popup and message, while the heal itself still counts.
void CActor::ApplyHpLoss(const DamageResult& result, bool showPopup, float delay)
{
    if (status.category == kActorFriend)
        AddFriendship(result.request.hitKind != 0 ? 8 : 7, *this, 1.0f);
    const std::int32_t m = ItemOrbCount(OrbType::Masochist, GetShield()) + FixedOrbCount(OrbType::Masochist, GetShield());
    if (showPopup) {
        popups.Add(kPopupDamage, result.lost, delay);
        if (m > 0) {
            popups.Add(kPopupHeal, m, delay + 0.2f);
            if (run && run->messages) {
                char text[160];
                std::snprintf(text, sizeof text, "%sは、ＨＰが%d回復した！", GetName(), m);
                run->messages->AddMessage(text, result.quietLog);
            }
        }
    }
    // Loss and heal are netted before the clamp, so the heal can keep an actor alive: 5 HP, a loss
    // of 7 and a heal of 3 leave 1. The 64-bit sum keeps large losses from overflowing.
    const std::int64_t hp = static_cast<std::int64_t>(status.hp) - result.lost + m;
    SetHp(static_cast<std::int32_t>(std::clamp<std::int64_t>(hp, 0, status.GetMaxHp())));
}

// Carries out a result decided earlier by ReceiveHit, using the stored loss, gain, flags and turns
// instead of judging the hit anew. Where both lost and gained are positive, the loss wins. The
// behaviour is told at the end, even about a miss.
void CActor::ApplyHitResult(const DamageResult& result)
{
    const DamageRequest& request = result.request;
    if (!result.hit) {
        popups.Add(kPopupMiss, 0, 0);
    } else {
        // Damage kinds 4, 5 and 7 change HP without a popup.
        const bool showPopup = request.damageKind != 4 && request.damageKind != 5 && request.damageKind != 7;
        const std::int32_t lost = result.lost, gained = result.gained;
        switch (request.stat) {
        case 0:
            if (request.damageKind == kActorHitsConditionDamageKind && result.conditionKind >= 0) {
                if (result.flags & DamageResult::kRemove) {
                    conditions.RemoveCondition(result.conditionKind);
                } else {
                    conditions.SetCondition(result.conditionKind, result.turns);
                    // The slot is marked only if the condition is active after SetCondition, so an
                    // inactive slot does not pick up the floor flag.
                    if ((result.flags & DamageResult::kCountInFloors) && conditions.IsActive(result.conditionKind))
                        conditions.slots[static_cast<std::size_t>(result.conditionKind)].flags |= kConditionByFloors;
                }
            }
            break;
        case 1:
            if (lost > 0) {
                ApplyHpLoss(result, showPopup, 0);
            } else if (gained > 0) {
                if (showPopup)
                    popups.Add(kPopupHeal, gained, 0);
                // Tested before SetHp, since it asks whether the partner was below full HP when
                // healed.
                if (status.category == kActorFriend && status.hp < status.GetMaxHp() && request.source &&
                    request.source->status.category == kActorPlayer)
                    AddFriendship(1, *this, 1.0f);
                SetHp(status.hp + gained);
            }
            break;
        case 2:
            if (lost > 0)
                status.SetMaxHpBase(status.maxHpBase - lost);
            else if (gained > 0)
                status.SetMaxHpBase(status.maxHpBase + gained);
            break;
        case 4:
            if (lost > 0)
                SetSatiety(status.satiety - lost);
            else if (gained > 0) {
                if (GetController())
                    GetController()->OnSatietyGained(); // the leader's digestion starts over
                SetSatiety(status.satiety + gained);
            }
            break;
        case 5:
            if (lost > 0)
                SetMaxSatiety(status.maxSatiety - lost);
            else if (gained > 0)
                SetMaxSatiety(status.maxSatiety + gained);
            break;
        case 7:
            if (lost > 0)
                SetStrength(GetStrength() - lost);
            else if (gained > 0)
                SetStrength(GetStrength() + gained);
            break;
        case 8:
            if (lost > 0)
                SetMaxStrength(status.maxStrength - lost);
            else if (gained > 0)
                SetMaxStrength(status.maxStrength + gained);
            break;
        case 9: {
            // The level steps stay inside the table: 1..99.
            std::int32_t amount = 0;
            // Party members get a difference in experience, others a count of levels. Losing 2
            // levels at level 10 aims one point below ExperienceForLevel(9), the top of level 8;
            // gaining 2 aims exactly at ExperienceForLevel(12).
            const auto experience = static_cast<std::int32_t>(status.experience);
            if (lost > 0)
                amount = IsPartyMember()
                             ? ExperienceTable::ExperienceForLevel(std::max(status.level - lost, 1) + 1) - experience - 1
                             : -lost;
            else if (gained > 0)
                amount = IsPartyMember()
                             ? ExperienceTable::ExperienceForLevel(status.level + gained) - experience
                             : gained;
            if ((lost > 0 || gained > 0) && run && run->actions) {
                run->actions->levelUp(this, amount);
                gauge = 0;
            }
            break;
        }
        default: break;
        }
    }
    if (IActorImpl* behaviour = GetBehaviour())
        behaviour->OnHitApplied(result);
}
