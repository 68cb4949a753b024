/*
 * Delivers a strike in two swings. Execute lets the base strike resolve the first with the defence
 * term zeroed, then SecondSwing appends to each hit record what the second does, depending on the
 * victim's race and conditions. Both swings share the same records, so later steps see them as one
 * sequence in time. ClearedText supplies the extra message for a removed condition on both the
 * direct and the timed log path.
 */
#include "characters/strikes/TwoSwords.h"

#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/IMessageWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::int8_t kTwoSwordsAlwaysRolled = 100;
constexpr std::int32_t kDeathDamageKind = 5;
constexpr std::int32_t kTwoSwordsConditionDamageKind = 6;
constexpr std::int32_t kTwoSwordsHpStat = 1;

using CharacterKit::AsActor;

bool HasMindCondition(const CActor& actor)
{
    for (eConditionType kind : TwoSwords::kMindConditions)
        if (actor.conditions.IsActive(kind))
            return true;
    return false;
}

} // namespace

void TwoSwords::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    for (std::size_t i = 0; i < 2; ++i) {
        slashes_[i].colour = hitFx[0].colour;
        slashes_[i].offsetX = hitFx[0].offsetX;
        slashes_[i].offsetY = hitFx[0].offsetY;
    }
    slashes_[2] = hitFx[1];
}

bool TwoSwords::Execute()
{
    // The first swing: the attack formula multiplies the defence term by 0 on every roll.
    defenceRollChance = kTwoSwordsAlwaysRolled;
    defenceFactor = 0.0f;
    repeatCount = 1;
    hitCounter_ = 0;
    const bool struck = CStrikeAttack::Execute();
    // Reset before the early return, so the guaranteed roll does not stay set for the second swing
    // or after a failed strike.
    defenceRollChance = 0;
    if (!struck)
        return false;
    for (HitRecord& record : hitRecords)
        SecondSwing(record);
    // The closing steps follow the last swing.
    if (!strikeRecords.empty())
        for (const HitRecord& record : hitRecords)
            if (!record.results.empty())
                strikeRecords.back().end = std::max(strikeRecords.back().end, record.results.back().time);
    return true;
}

// Skips a record without results, since the new time is counted from the last one. The branches
// exclude each other in this order: a spirit with a disturbed mind takes the death hit, and its
// conditions are not cleared here.
void TwoSwords::SecondSwing(HitRecord& record)
{
    CActor* victim = AsActor(record.object);
    if (!victim || record.results.empty())
        return;
    DamageContext ctx = SwingContext(victim);
    DamageRequest request = SwingRequest(victim);
    // The second swing inflicts no condition; the clearing branch sets a kind on its own copies of
    // the request.
    request.conditionKind = -1;
    request.turns = -1;
    const float time = record.results.back().time + kSecondSwingDelay;
    auto fresh = [&] {
        DamageResult result;
        result.time = time;
        result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
        return result;
    };

    if (victim->status.HasRace(RaceSpirit)) {
        request.damageKind = kDeathDamageKind;
        request.stat = kTwoSwordsHpStat;
        request.lost = Damage::CalcDeathDamage(ctx);
        DamageResult result = fresh();
        result.hit = Damage::HitCheck(hitKind, ctx) ? 1 : 0;
        victim->ReceiveHit(result, request);
        record.results.push_back(result);
        return;
    }
    if (HasMindCondition(*victim)) {
        // A request goes out for each listed kind, even those the victim lacks; results that come
        // back without a hit are dropped, so one swing may add several results or none.
        for (eConditionType kind : kMindConditions) {
            DamageRequest clear = request;
            clear.damageKind = kTwoSwordsConditionDamageKind;
            clear.stat = 0;
            clear.conditionKind = kind;
            clear.conditionFlags = DamageResult::kRemove;
            DamageResult result = fresh();
            result.hit = 1;
            victim->ReceiveHit(result, clear);
            if (result.hit)
                record.results.push_back(result);
        }
        return;
    }
    request.damageKind = 0;
    request.stat = kTwoSwordsHpStat;
    request.lost = victim->conditions.IsActive(Invincible) ? 0 : Damage::CalcDamage(ctx, damageKind);
    DamageResult result = fresh();
    result.hit = Damage::HitCheck(hitKind, ctx) ? 1 : 0;
    result.critical = ctx.critical ? 1 : 0;
    victim->ReceiveHit(result, request);
    record.results.push_back(result);
    // Only this branch updates the record's tallies. A firstTime below 0 means no earlier hit has
    // set it, so this hit supplies it.
    if (result.hit) {
        ++record.hits;
        record.total += result.lost;
        if (record.firstTime < 0)
            record.firstTime = result.time;
        repeatCount = 2;
    }
}

void TwoSwords::AddHitEffects(IGameObj* object, bool critical, float time, std::int32_t effectMode)
{
    // Advances before the critical test, so a critical hit uses up a turn: ordinary, critical,
    // ordinary shows the first slash, the critical record, then the first slash again.
    const std::int32_t n = hitCounter_++;
    if (critical)
        CStrikeAttack::AddHitEffects(object, true, time, effectMode); // the shake and the critical record
    else
        AddHitEffect(object, slashes_[static_cast<std::size_t>(n % 2)], time, effectMode);
}

std::string TwoSwords::ClearedText(IGameObj* target_, const DamageResult& result)
{
    // An empty string tells both callers to add no line. The kind is bounded here because it
    // indexes the name table.
    if (!(result.flags & DamageResult::kRemove) || result.conditionKind < 0 ||
        result.conditionKind >= static_cast<std::int32_t>(ConditionNameTable.size()))
        return {};
    char text[160];
    std::snprintf(text, sizeof text, "%sは、%s状態が解除された！", target_ && target_->GetName() ? target_->GetName() : "",
                  ConditionNameTable[static_cast<std::size_t>(result.conditionKind)]);
    return text;
}

void TwoSwords::LogHit(CActor* attacker_, IGameObj* target_, const DamageResult& result, bool multi)
{
    CStrikeAttack::LogHit(attacker_, target_, result, multi);
    const std::string text = ClearedText(target_, result);
    if (!text.empty() && attacker_ && attacker_->run && attacker_->run->messages)
        attacker_->run->messages->AddMessage(text, multi ? 1 : 0);
}

void TwoSwords::AddHitLog(CActor* attacker_, IGameObj* target_, const DamageResult& result, bool multi, float time)
{
    CStrikeAttack::AddHitLog(attacker_, target_, result, multi, time);
    if (std::string text = ClearedText(target_, result); !text.empty())
        AddLogMessage(std::move(text), time, multi ? 1 : 0);
}
