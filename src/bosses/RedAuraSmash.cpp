/*
 * The length of the chain is rolled first, and then each blow is resolved against each recorded
 * target, with its start time worked out along the way. Execute fills strikeCount, strikeRecords
 * and the hit records; PresentAnimated adds a flash and leaves showing the blows to CStrikeAttack.
 */
#include "bosses/RedAuraSmash.h"

#include "characters/CharacterKit.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/DamageFormulas.h"

namespace {

constexpr std::int32_t kRedAuraSmashFlashEffect = 71;
constexpr std::int32_t kRateStep = 10;
constexpr float kRedAuraSmashSwing = 0.25f;
constexpr float kRepeatGap = 0.08f;
constexpr float kOverlap = 0.3f;

} // namespace

RedAuraSmash::RedAuraSmash(CDungeonMap* map) : CStrikeAttack(map)
{
    rangeType = 0;
    reach = 1;
    choiceWeight = 0;
}

std::int32_t RedAuraSmash::RollChain(bool hasTarget) const
{
    // With no target or no random generator the first roll counts as failed, so the chain is one
    // blow long.
    Kavra::Random::IKavraRandomGenerator* random = attacker && attacker->run ? attacker->run->random : nullptr;
    std::int32_t rate = kFirstRate;
    std::int32_t rolls = 0;
    for (;;) {
        ++rolls;
        // Rolls of 50, 75 and 71 against 90, 80 and 70 pass twice and then fail, giving a chain of
        // 3. Once at 30 the rate stays there, so the length has no fixed upper limit.
        const bool landed = hasTarget && random && random->NextIntRange(1, 100) <= rate;
        if (rate > kLastRate)
            rate -= kRateStep;
        if (!landed)
            return rolls;
    }
}

bool RedAuraSmash::Execute()
{
    if (!CanChoose(attacker))
        return false;
    noRush = true;
    CollectTargets();
    ResetHitRecords();
    const bool hasTarget = target != nullptr && !hitRecords.empty();
    strikeCount = RollChain(hasTarget);
    const DungeonDescription* floor = map ? map->GetDescription() : nullptr;
    // A map without a description is treated as one that allows misses.
    const bool missesAllowed = !floor || floor->Floor.EnableMiss;
    strikeRecords.assign(static_cast<std::size_t>(strikeCount), StrikeRecord{});
    totalDamage = 0;
    float start = 0;
    for (std::int32_t i = 0; i < strikeCount; ++i) {
        // Just the final blow stands for the failed roll; the earlier ones land.
        const bool lands = i + 1 < strikeCount || !missesAllowed;
        float maxFx = 0;
        bool anyHit = false;
        for (std::int32_t repeat = 0; repeat < repeatCount; ++repeat) {
            for (HitRecord& record : hitRecords) {
                CActor* actor = CharacterKit::AsActor(record.object);
                if (!actor)
                    continue;
                DamageContext ctx = SwingContext(actor);
                DamageRequest request = SwingRequest(actor);
                request.lost = actor->conditions.IsActive(Invincible) ? 0 : Damage::CalcDamage(ctx, damageKind);
                DamageResult result;
                result.hit = lands ? 1 : 0;
                result.critical = ctx.critical ? 1 : 0;
                result.time = start + kRedAuraSmashSwing + static_cast<float>(repeat) * kRepeatGap;
                result.attackTypeId = kTypeId;
                actor->ReceiveHit(result, request);
                if (result.hit) {
                    CountLandedHit(record, result, maxFx);
                    anyHit = true;
                }
                record.results.push_back(result);
            }
        }
        strikeRecords[static_cast<std::size_t>(i)] = {anyHit, start,
                                                      start + kRedAuraSmashSwing + static_cast<float>(repeatCount) * kRepeatGap};
        // The next blow starts 0.3 s before this one's effects end. With one repeat and maxFx at
        // 0.5, a blow at 0 is followed by one at 0.25 + 0 + 0.5 - 0.3 = 0.45 s.
        start = start + kRedAuraSmashSwing + static_cast<float>(repeatCount - 1) * kRepeatGap + maxFx - kOverlap;
    }
    // Guards the division when no target was counted.
    averageDamage = targetCount > 0 ? totalDamage / targetCount : 0;
    return true;
}

void RedAuraSmash::PresentAnimated()
{
    if (attacker && commands)
        CSkillAttack::AppendHitEffect(attacker, attacker, commands, kRedAuraSmashFlashEffect, 0);
    CStrikeAttack::PresentAnimated();
}
