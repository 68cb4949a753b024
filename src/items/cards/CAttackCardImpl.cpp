/*
 * Turns one card use into hits: GatherTargets picks the actors, ApplyHits builds a request and a
 * result for each, and QueueTotalLog turns the results into timed commands. Strike and
 * DirectStrike both run this chain and differ in how they time the scene, the striker's idle and
 * the camera. HP change only when the queued apply steps run, so code that builds commands still
 * sees the HP from before the strike.
 */
#include "items/cards/CAttackCardImpl.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/DeathHandle.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"
#include "items/cards/CardSteps.h"

#include <cstdlib>

using namespace CardSteps;

namespace {

constexpr std::int32_t kBagua = 41;
constexpr std::int32_t kAmuletSlot = 2;
constexpr std::int32_t kHitSpark = 184, kHitSound = 158;
constexpr float kIdleAfterHit = 0.3f;

} // namespace

std::int32_t CAttackCardImpl::CalcPower(CActor&, CActor&) { return -1; }

// Range is measured from the striker's own cell; without a map or that cell nothing is appended,
// and the strike goes on with an empty list.
void CAttackCardImpl::GatherTargets(std::vector<CActor*>& out, CActor& striker)
{
    const CDungeonMap* map = MapOf(striker);
    const CCell* centre = map ? map->GetCell(striker.cell.x, striker.cell.y) : nullptr;
    if (!centre)
        return;
    for (IGameObj* object = striker.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto* candidate = static_cast<CActor*>(object);
        const bool candidateKind =
            HitsEveryone() ? candidate != &striker
                           : candidate->status.category != kActorPlayer && candidate->status.category != kActorFriend;
        if (candidateKind && IsInRange(*centre, *candidate))
            out.push_back(candidate);
    }
}

bool CAttackCardImpl::IsInRange(const CCell& centre, const CActor& candidate) const
{
    const CDungeonMap* map = MapOf(candidate);
    // Distances are absolute cell offsets. With reach 2, a candidate at offset (2, 2) is inside
    // the square, since both are at most 2, but outside the diamond, since 2 + 2 = 4.
    const std::int32_t dx = std::abs(candidate.cell.x - centre.X), dy = std::abs(candidate.cell.y - centre.Y);
    switch (GetRangeType()) {
    case kRangePassage:
    case kRangeLine:
        // Passage and line share this neighbour test. The default shape flags of -1 have every bit
        // set, so a card that doesn't override them ignores walls here.
        return map && CanPassToNeighbour(map->GetCell(candidate.cell.x, candidate.cell.y), &centre,
                                         (GetShapeFlags() & 1) != 0);
    case kRangeSquare: return dx <= GetReach() && dy <= GetReach();
    case kRangeDiamond: return dx + dy <= GetReach();
    case kRangeRoom: return map && map->IsInSightRange({centre.X, centre.Y}, candidate.cell, 1);
    case kRangeFloor: return true;
    // The default range type -1 ends here, so a card must override GetRangeType or IsInRange to
    // reach anyone.
    default: return false;
    }
}

void CAttackCardImpl::MakeHitRequest(DamageRequest& out, CActor& striker, CActor& target)
{
    // Any doubling is applied before the fixed-damage formula, so a power of 20 enters it as 40.
    std::int32_t power = CalcPower(striker, target);
    // The amulet's own and fixed orbs; neither counts under Yukkuri.
    if (striker.CountOrb(kBagua, kAmuletSlot) > 0)
        power *= 2;
    DamageContext context;
    context.InitForItem(&striker, &target, this);
    out.source = &striker;
    out.target = &target;
    out.hitKind = kCardHitKind;
    out.damageKind = GetDamageKind();
    out.stat = 1;
    out.lost = Damage::CalcFixedDamage(context, static_cast<float>(power));
}

// Takes the request by value, so changes to it stay out of the caller's copy. The source must not
// be null, as it is dereferenced for the map; a null target skips both the visibility test and the
// hit handling.
void CAttackCardImpl::ResolveHit(DamageResult& out, DamageRequest request)
{
    DamageContext context;
    context.InitForItem(request.source, request.target, this);
    out.source = request.source;
    out.target = request.target;
    // The roll is stored before ReceiveHit, which gets the result with the hit already decided.
    out.hit = Damage::HitCheck(kCardHitKind, context) ? 1 : 0;
    // A card of kind 10 gives 209 + 10 = 219.
    out.attackTypeId = static_cast<std::int16_t>(AttackTypeId());
    if (const CDungeonMap* map = request.target ? MapOf(*request.source) : nullptr)
        out.visible = map->IsTileVisible(request.target, request.target->cell) ? 1 : 0;
    if (request.target)
        request.target->ReceiveHit(out, request);
}

void CAttackCardImpl::ApplyHits(std::vector<DamageResult>& out, CActor& striker, const std::vector<CActor*>& targets)
{
    for (CActor* target : targets) {
        DamageRequest request;
        DamageResult result;
        MakeHitRequest(request, striker, *target);
        ResolveHit(result, request);
        out.push_back(result);
    }
}

float CAttackCardImpl::PlayEffect(CCommandController&, CActor&, float) { return 0; }

void CAttackCardImpl::QueueTotalLog(CCommandController& commands, std::vector<DamageResult>& results, float time)
{
    // Misses count too: this is the number of results, not of hits that landed.
    const bool several = results.size() > 1;
    std::int64_t total = 0;
    for (DamageResult& result : results) {
        // Must be set before QueueHitLog, which reads it to choose the quiet style for the single
        // line.
        result.quietLog = several ? 1 : 0;
        QueueHitLog(commands, result, time);
        if (result.visible)
            if (auto* target = dynamic_cast<CActor*>(result.target))
                QueueTargetEffect(commands, *target, time);
        // Summed in 64 bits and divided as integers: losses of 10, 11 and 11 give 32 / 3 = 10.
        total += result.lost;
    }
    if (several && !results.empty()) {
        const CActor* source = results.front().source;
        if (source)
            Log(commands, *source,
                Format("平均%dのダメージをあたえた。", static_cast<std::int32_t>(total / static_cast<std::int64_t>(results.size()))),
                time);
    }
}

void CAttackCardImpl::QueueHitLog(CCommandController& commands, const DamageResult& result, float time)
{
    auto* target = dynamic_cast<CActor*>(result.target);
    CActor* source = result.source;
    if (!target || !source)
        return;
    const std::int32_t damage = result.lost;
    // The result is applied by a queued step, so the HP compared below are still those before this
    // hit.
    HitSteps::AddApplyStep(commands, *target, result, time);
    HitSteps::AddDamageReactionSteps(commands, *target, time);
    // Damage equal to the HP is fatal: with 30 HP, a loss of 29 queues the idle and a loss of 30
    // the death report.
    if (target->status.hp > damage)
        commands.AddCommand(new CCmdIdleAnim(target, time + kIdleAfterHit));
    else
        QueueDeathReport(commands, *target, result, time);
    Log(commands, *source, Format("%sは%sに%dのダメージをあたえた。", source->GetName(), target->GetName(), damage), time,
        result.quietLog ? HitSteps::kQuietStyle : 0);
}

void CAttackCardImpl::QueueDeathReport(CCommandController& commands, CActor& target, const DamageResult& result,
                                       float time)
{
    DeadInfo death;
    death.victim = &target;
    death.killer = result.source;
    death.time = result.time + time;
    death.visible = result.visible;
    // A negative hit kind in the request falls back to the card hit kind, so the cause is always
    // filled in.
    death.causeKind = result.request.hitKind >= 0 ? result.request.hitKind : kCardHitKind;
    death.causeId = result.attackTypeId;
    death.givesExperience = 1;
    death.certain = 0;
    // The victim is looked up again when the report is handed over.
    UserStep(commands, target, time, [held = DeathHandle(death)](CActor& victim) {
        // An empty report means the death can no longer be told, and the step then does nothing.
        const std::optional<DeadInfo> report = held.Get();
        if (report && victim.run && victim.run->turns)
            victim.run->turns->AddDeadInfo(*report);
    });
}

void CAttackCardImpl::QueueTargetEffect(CCommandController& commands, CActor& target, float time)
{
    // The spark may fail to be created; the sound is queued either way.
    if (CEffect* spark = HitSteps::CreateCellEffect(target.Manager(), kHitSpark, target.cell, {1.8f, 1.8f}, {50, 15}))
        commands.AddCommand(new CCmdPlayOneShotEffect(spark, time));
    Sound(commands, target, kHitSound, time);
}

void CAttackCardImpl::Strike(CCommandController& commands, CActor& striker, float time)
{
    std::vector<CActor*> targets;
    GatherTargets(targets, striker);
    std::vector<DamageResult> results;
    ApplyHits(results, striker, targets);
    // A friend's scene is always played, any other striker's only when its cell is visible. The
    // scene's length pushes back the lines and the idle; when it is skipped they stay at the
    // original time.
    const CDungeonMap* map = MapOf(striker);
    if (striker.status.category == kActorFriend || (map && map->IsTileVisible(&striker, striker.cell)))
        time += PlayEffect(commands, striker, time);
    QueueTotalLog(commands, results, time);
    QueueUserIdle(commands, &striker, time);
}

void CAttackCardImpl::DirectStrike(CCommandController& commands, CActor& partner, float t0, float extra,
                                   const char* nobodyLine)
{
    const float end = t0 + GetHitDelay() + GetEffectDelay() + extra;
    // Queued before the targets are known, so the partner returns to idle even when nobody is in
    // range.
    commands.AddCommand(new CCmdIdleAnim(&partner, end));
    std::vector<CActor*> targets;
    GatherTargets(targets, partner);
    if (targets.empty()) {
        Log(commands, partner, nobodyLine, t0);
        QueueCameraToLeader(commands, partner, end);
        return;
    }
    // Hits are decided before the scene is queued; only their display waits for its end.
    std::vector<DamageResult> results;
    ApplyHits(results, partner, targets);
    const float scene = PlayEffect(commands, partner, end);
    QueueTotalLog(commands, results, end + scene);
    QueueCameraToLeader(commands, partner, end + scene);
}

void CAttackCardImpl::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    if (commands && user)
        Strike(*commands, *user, delay);
}
