/*
 * Deals a skill blow of fixed damage and lowers the barrage counts of its target. Execute must
 * come first, as it stores the outcome in result_; then PresentAnimated spreads that outcome over
 * timed commands, or ApplyEffect applies it on the spot. Both share DrawReductions, ReductionLines
 * and Death. The reductions are not part of result_: they are drawn from the run's generator while
 * the blow is presented or applied.
 */
#include "characters/judges/LastJudgement.h"

#include "app/AbilityNameTable.h"
#include "characters/CharacterKit.h"
#include "characters/judges/Judgement.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/BarrageCost.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"

#include <algorithm>

namespace {

constexpr std::int32_t kSkillHit = 1;
constexpr std::int32_t kLastJudgementFixedDamage = 2;
constexpr std::int32_t kJudgementMotion = 25;
constexpr std::int32_t kLastJudgementChargeEffect = 71;
constexpr std::int32_t kJudgementEffect = 114;
constexpr std::int32_t kJudgementSe = 109;
constexpr std::int32_t kPowerDownEffect = 153;
constexpr std::int32_t kPowerDownSe = 65;
constexpr std::int32_t kFirstBarrageName = 1; // the ability names of barrage kinds 0-3 follow
constexpr float kLastJudgementStart = 0.26666668f;
constexpr float kPowerDownDelay = 0.93333334f;
constexpr float kLastJudgementOutcome = 3.1333333f;
// Below this many reductions each line pops the window up; from it on they are stored quietly
// and one line sums them up.
constexpr std::size_t kQuietFrom = 2;

const char* const kAnnouncement = "%sの、審判「ラストジャッジメント」！";
const char* const kReductionLine = "%sは、%sの使用回数が%d発分さがった！";
const char* const kReductionsLine = "%sは、弾幕の使用回数がさがった！";
const char* const kLastJudgementDamageLine = "%sは%sに%dのダメージをあたえた。";

using CharacterKit::AsActor;

const char* LastJudgementNameOf(const IGameObj* object) { return object && object->GetName() ? object->GetName() : ""; }

} // namespace

bool LastJudgement::Execute()
{
    CActor* victim = AsActor(target);
    if (!attacker || !victim)
        return false;
    DamageContext ctx;
    ctx.InitForSkill(attacker, victim, this);
    // With a random top of 20, a divisor of 16 and 160 kills, the value lies between 15 and 30
    // before CalcFixedDamage works on it.
    const std::int32_t value = Judgement::FixedAmount(*attacker, killDivisor, randomTop);
    DamageRequest request;
    request.source = attacker;
    request.target = victim;
    request.hitKind = kSkillHit;
    request.damageKind = kLastJudgementFixedDamage;
    request.stat = 1;
    request.lost = Damage::CalcFixedDamage(ctx, static_cast<float>(value));
    // The object serves for later blows too, so the previous outcome is wiped before the hit check
    // fills in a new one.
    result_ = DamageResult{};
    result_.hit = Damage::HitCheck(kSkillHit, ctx) ? 1 : 0;
    result_.time = 0;
    result_.attackTypeId = kTypeId;
    // ReceiveHit completes result_ from the request: the target, loss and visibility that the
    // later steps read are not written in this method.
    victim->ReceiveHit(result_, request);
    return true;
}

std::vector<LastJudgement::Reduction> LastJudgement::DrawReductions(const CActor& victim) const
{
    std::vector<Reduction> reductions;
    Kavra::Random::IKavraRandomGenerator* random = attacker && attacker->run ? attacker->run->random : nullptr;
    // Leaving before the first draw means that an Invincible target uses up no random numbers.
    if (!attacker || !random || victim.conditions.IsActive(Invincible))
        return reductions;
    // A rank byte of 1 gives no reduction, 2 gives one and 4 gives three. The lower bound keeps a
    // rank byte of 0 from giving a negative count.
    const std::int32_t count = std::max(0, attacker->status.rank - 1);
    std::int32_t counts[4];
    std::copy(std::begin(victim.status.barragePower), std::end(victim.status.barragePower), counts);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t kind = random->NextIntRange(0, 3);
        // Drawn against the running copy, so repeats of one kind add up. With a count of 10 and a
        // cost of 4, three draws of that kind record 6, 2 and 0. Each entry holds the resulting
        // count, not the difference, so the entries have to be applied in the order drawn.
        counts[kind] = std::max(0, counts[kind] - kBarrageCost[kind]);
        reductions.push_back({kind, counts[kind]});
    }
    return reductions;
}

void LastJudgement::SetBarrageCount(CActor& victim, const Reduction& reduction)
{
    // The clamp to 0 through kMostBarrage also keeps the value inside the unsigned 16-bit field,
    // so the cast loses nothing.
    victim.status.barragePower[reduction.kind] = static_cast<std::uint16_t>(std::clamp(reduction.count, 0, kMostBarrage));
}

std::vector<std::pair<std::string, std::uint8_t>> LastJudgement::ReductionLines(const CActor& victim,
                                                                                 const std::vector<Reduction>& reductions)
{
    std::vector<std::pair<std::string, std::uint8_t>> lines;
    const bool quiet = reductions.size() >= kQuietFrom;
    const std::uint8_t style = quiet ? HitSteps::kQuietStyle : 0;
    for (const Reduction& reduction : reductions) {
        const char* kindName = AbilityNameTable::Get(kFirstBarrageName + reduction.kind);
        // The number told is 1 for each entry, since an entry stands for one draw; two draws of
        // the same kind give two lines.
        lines.emplace_back(TimedSteps::Format(kReductionLine, LastJudgementNameOf(&victim), kindName ? kindName : "", 1), style);
    }
    if (quiet)
        lines.emplace_back(TimedSteps::Format(kReductionsLine, LastJudgementNameOf(&victim)), style);
    return lines;
}

DeadInfo LastJudgement::Death() const
{
    // Reads the target and visibility from result_, so it is meaningful only after Execute has
    // decided the blow.
    return CharacterKit::SpecialDeath(AsActor(result_.target), attacker, kTypeId, result_.visible);
}

void LastJudgement::PresentAnimated()
{
    CActor* victim = AsActor(target);
    if (!attacker || !victim || !commands)
        return;
    SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
    CGameObjManager& objects = attacker->Manager();
    // The motion starts at kLastJudgementStart, so d plus that start is the moment it ends, when
    // the judgement's effect and sound begin. A motion of 0.53 puts them at about 0.8 and the
    // power-down at about 1.73. The outcome time is fixed and does not move with d.
    const float d = attacker->GetMotionDuration(kJudgementMotion);
    AppendHitEffect(attacker, commands, kLastJudgementChargeEffect, 0);
    AddLogMessage(TimedSteps::Format(kAnnouncement, LastJudgementNameOf(attacker)), kLastJudgementStart, 0);
    commands->AddCommand(new CCmdPlayAnim(attacker, kJudgementMotion, false, kLastJudgementStart));
    AddDamageStep(victim, kLastJudgementStart);
    if (CEffect* effect = HitSteps::CreateCellEffect(objects, kJudgementEffect, victim->cell, {6.25f, 6.25f}, {50, 4})) {
        effect->blendMode = 2;
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, d + kLastJudgementStart));
    }
    commands->AddCommand(new CCmdPlaySE(sound, kJudgementSe, d + kLastJudgementStart));
    AddResultStep(victim, result_, kLastJudgementOutcome);
    AddInterruptStep(victim, kLastJudgementOutcome);

    // Drawn once while the timeline is built, so the delayed calls and the log lines tell of the
    // same reductions.
    const std::vector<Reduction> reductions = DrawReductions(*victim);
    // Tests the condition and not the list, so the effect and sound also play when a rank byte of
    // 1 yields no reduction.
    if (!victim->conditions.IsActive(Invincible)) {
        const float powerDown = d + kLastJudgementStart + kPowerDownDelay;
        if (CEffect* effect = HitSteps::CreateCellEffect(objects, kPowerDownEffect, victim->cell, {1.5f, 1.5f}, {50, -25}))
            commands->AddCommand(new CCmdPlayOneShotEffect(effect, powerDown));
        commands->AddCommand(new CCmdPlaySE(sound, kPowerDownSe, powerDown));
    }
    // The calls run later, so they hold a handle in place of the raw pointer, and the lambda
    // checks that it was given an actor before it writes.
    const GameObjHandle handle(map ? &map->Host() : nullptr, victim);
    // Added in draw order, because each call writes a whole count and the last one for a kind has
    // to be the final one.
    for (const Reduction& reduction : reductions)
        commands->AddCommand(new CCmdCallFunction(new ObjectCall(handle, {}, [reduction](IGameObj* object, IGameObj*) {
            if (CActor* actor = AsActor(object))
                SetBarrageCount(*actor, reduction);
        }), kLastJudgementOutcome));
    for (auto& [text, style] : ReductionLines(*victim, reductions))
        AddLogMessage(std::move(text), kLastJudgementOutcome, style);

    AddLogMessage(TimedSteps::Format(kLastJudgementDamageLine, LastJudgementNameOf(attacker), LastJudgementNameOf(victim), result_.lost), kLastJudgementOutcome, 0);
    // The hit is only queued so far, so hp is still the value before the blow. With 30 hit points
    // a loss of 29 returns the victim to idle, while a loss of 30 queues the death. A miss counts
    // as a loss of 0.
    if (Loss() < victim->status.hp)
        commands->AddCommand(new CCmdIdleAnim(victim, kLastJudgementOutcome));
    else
        AppendSkillCallback(Death(), kLastJudgementOutcome);
    commands->AddCommand(new CCmdIdleAnim(attacker, kLastJudgementOutcome));
}

void LastJudgement::ApplyEffect()
{
    CActor* victim = AsActor(target);
    if (!attacker || !victim)
        return;
    // Without a message window the lines are dropped, but the hit, the reductions and the death
    // still take place.
    IMessageWindow* log = attacker->run ? attacker->run->messages : nullptr;
    auto say = [log](const std::string& text, std::uint8_t style) {
        if (log)
            log->AddMessage(text, style);
    };
    say(TimedSteps::Format(kAnnouncement, LastJudgementNameOf(attacker)), 0);
    // Applied right here, so the check at the end can look for 0 hit points, where PresentAnimated
    // has to compare the loss with hit points not yet reduced.
    victim->ApplyHitResult(result_);
    // The unseen judgement lowers as many counts as the shown one: seeing it changes nothing.
    const std::vector<Reduction> reductions = DrawReductions(*victim);
    for (const Reduction& reduction : reductions)
        SetBarrageCount(*victim, reduction);
    for (const auto& [text, style] : ReductionLines(*victim, reductions))
        say(text, style);
    say(TimedSteps::Format(kLastJudgementDamageLine, LastJudgementNameOf(attacker), LastJudgementNameOf(victim), result_.lost), 0);
    // A blow that takes the last hit points kills here too, as the shown judgement's does.
    if (victim->status.hp == 0)
        QueueDeath(Death());
}
