/*
 * Fires a volley whose rank sets the number and strength of the arrows, and which may add a
 * condition hit behind them. The constructor reads the rank tables, and Begin makes the roll and
 * keeps its outcome in armed, which the presentation methods and AfterLastArrow read later, so
 * Begin must come first. AfterLastArrow adds the condition as one more result in the target's hit
 * record. The log overrides recognise that result by its request, and BeforeResult moves a
 * redirected one into a record of its own.
 */
#include "characters/archers/LightningArrow.h"

#include "characters/CharacterKit.h"
#include "characters/RankTable.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/TimedSteps.h"

#include <algorithm>

namespace {

constexpr std::int32_t kNoCondition = -1;
// Rank06 and Boss shoot plain lightning: no condition and no chance.
constexpr RankTable<std::int32_t> kExtraCondition{kNoCondition, kNoCondition, Slow,        Bind,
                                                  Freeze,       kNoCondition, kNoCondition};
constexpr RankTable<std::int32_t> kExtraChance = RankTable<std::int32_t>::Weights(0, 0, 10, 10, 10);
constexpr std::int32_t kArrowEffect = 196;
constexpr std::int32_t kLightningArrowShotSe = 8;
constexpr CStrikeAttack::HitFx kLightningFx{212, 139, -1, 50, 15, 1.5f};
constexpr std::int32_t kLightningArrowCastEffect = 71;
constexpr std::int32_t kLightningArrowConditionDamageKind = 6;
const char* const kArmedLine = "%sは、雷の矢をはなった！";
const char* const kLightningArrowReflectedLine = "呪詛返しが発動した！";

// The request's kind tells the extra hit from the arrows. A result whose conditionKind has become
// -1 names no condition any more, so its log is left to the base class.
bool IsConditionResult(const DamageResult& result)
{
    return result.request.damageKind == kLightningArrowConditionDamageKind && result.conditionKind != -1;
}

std::string StartLine(const DamageResult& result, IGameObj* target)
{
    // The cast turns a negative kind into a huge index, so the single bound check below refuses
    // both ends.
    const std::size_t kind = static_cast<std::size_t>(result.conditionKind);
    if (kind >= ConditionInflictMessages.size() || !ConditionInflictMessages[kind])
        return {};
    return CharacterKit::Line(ConditionInflictMessages[kind], target);
}

} // namespace

LightningArrow::LightningArrow(CDungeonMap* map_, std::int32_t rank)
    : CShootAttack(map_), arrows_(std::max(rank, 1)), extraCondition_(kExtraCondition.At(rank)),
      extraChance_(kExtraChance.At(rank))
{
    rangeType = 1;
    reach = 10;
    targetRange = std::max(rank, 1);
    repeatCount = arrows_;
    // One arrow gets 1.1, two get 0.6 each and five 0.3 each: the single arrow weakens while the
    // sum still grows by 0.1 per arrow.
    power = 1.0f / static_cast<float>(arrows_) + 0.1f;
    projectileEffectId = kArrowEffect;
    shotSe = kLightningArrowShotSe;
}

void LightningArrow::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CShootAttack::Begin(attacker_, target_, commands_);
    // The strike counts a party member's repeats from its orbs; every other owner shoots the
    // rank's arrows.
    if (attacker_ && !attacker_->IsPartyMember())
        repeatCount = arrows_;
    // Cleared on each Begin so that an earlier arming does not carry over; a rank without a
    // chance, or a null attacker, leaves it false.
    armed = false;
    // With a chance of 10, a draw of 1 to 10 arms the shot and 11 does not. Without a random
    // generator only Unhinged can arm it.
    if (extraChance_ > 0 && attacker_) {
        if (attacker_->conditions.IsActive(Unhinged))
            armed = true;
        else if (attacker_->run && attacker_->run->random)
            armed = extraChance_ >= attacker_->run->random->NextIntRange(1, 100);
    }
    hitFx[0] = kLightningFx;
}

void LightningArrow::AfterLastArrow(HitRecord& record, float time, float& maxFx)
{
    if (!armed || extraCondition_ == kNoCondition || !record.object)
        return;
    DamageRequest request;
    request.source = attacker;
    request.target = record.object;
    request.hitKind = hitKind;
    request.damageKind = kLightningArrowConditionDamageKind;
    request.stat = 0;
    request.conditionKind = extraCondition_;
    request.turns = -1;
    request.reaction = reaction;
    DamageResult result;
    // Preset to a hit because ReceiveHit works on this result and may change it. Only a hit that
    // still stands is counted below, but the result joins the record either way.
    result.hit = 1;
    result.time = time;
    result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
    record.object->ReceiveHit(result, request);
    if (result.hit)
        CountLandedHit(record, result, maxFx);
    record.results.push_back(result);
}

bool LightningArrow::BeforeResult(std::size_t index, const DamageResult& result, float time, bool shown)
{
    (void)index;
    // In the record appended below, object and result.target are the same, so that record passes
    // this test and is not redirected a second time.
    if (!(result.flags & DamageResult::kRedirected) || result.target == hitRecords[index].object)
        return true;
    if (shown) {
        AddLogMessage(kLightningArrowReflectedLine, time, 0);
        if (CActor* holder = CharacterKit::AsActor(result.target))
            AddDamageStep(holder, time);
    } else {
        TimedSteps::LogNow(attacker, kLightningArrowReflectedLine);
    }
    HitRecord record;
    record.object = result.target;
    record.results.push_back(result);
    hitRecords.push_back(std::move(record));
    // The talisman's holder takes it, not the actor the arrows struck: the animated pass
    // leaves the new record to the closing steps, so its result is applied here.
    if (shown) {
        AddShotResultStep(hitRecords.size() - 1, result, time);
        AddHitLog(attacker, result.target, result, false, time);
    }
    return false;
}

void LightningArrow::PresentAnimated()
{
    if (armed && attacker) {
        CSkillAttack::AppendHitEffect(attacker, attacker, commands, kLightningArrowCastEffect, 0.0f);
        AddLogMessage(CharacterKit::Line(kArmedLine, attacker), 0.0f, 0);
    }
    CShootAttack::PresentAnimated();
}

void LightningArrow::ApplyUnseen()
{
    if (armed && attacker)
        TimedSteps::LogNow(attacker, CharacterKit::Line(kArmedLine, attacker));
    CShootAttack::ApplyUnseen();
}

float LightningArrow::AddShotSteps(float start)
{
    // The end of the flight is kept for AddHitLog, which dates the condition's line by it and
    // ignores the time it is given.
    flightEnd_ = CShootAttack::AddShotSteps(start);
    return flightEnd_;
}

void LightningArrow::AddHitLog(CActor* attacker_, IGameObj* target_, const DamageResult& result, bool multi, float time)
{
    if (!IsConditionResult(result)) {
        CShootAttack::AddHitLog(attacker_, target_, result, multi, time);
        return;
    }
    if (std::string line = StartLine(result, target_); !line.empty())
        AddLogMessage(std::move(line), flightEnd_, 0);
}

void LightningArrow::LogHit(CActor* attacker_, IGameObj* target_, const DamageResult& result, bool multi)
{
    if (!IsConditionResult(result)) {
        CShootAttack::LogHit(attacker_, target_, result, multi);
        return;
    }
    if (std::string line = StartLine(result, target_); !line.empty())
        TimedSteps::LogNow(attacker_, line);
}
