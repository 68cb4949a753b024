/*
 * Fires a line of bullets from the attacker and strikes what it meets. Execute resets the lists of
 * the last cast, traces the line and decides each hit at once, storing lines and results. Present
 * later reads those lists: an unseen cast applies the results directly, while a seen one queues
 * the casting motion, the bullets' flight and each hit at the time stored with it. The decided
 * losses reach the targets' HP only when the results are applied, so Execute has to run before
 * Present.
 */
#include "game/attacks/CBarrageAttack.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IMapCameraView.h"
#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr std::int32_t kCannonShot = 82;
constexpr std::int32_t kCastMotion = 25;
constexpr std::int32_t kCastSe = 48;
constexpr std::int32_t kBarrageAttackHitSe = 5;
constexpr std::int32_t kMuzzleEffect = 35;
constexpr float kMuzzleScale = 1.5f;
constexpr std::int32_t kBarrageAttackHitEffect = 81;
constexpr float kBulletScale = 1.2f;
constexpr float kRecoverDelay = 0.4f;
constexpr float kPastShownCell = 20.0f;
constexpr float kBarrageAttackHalfCell = CDungeonMap::kCellSize / 2;
// Four copies of one bullet leave 0.06 apart, each fainter than the one before it: the alphas fall
// by 51 a step, from 255 to 102.
constexpr std::array<float, 4> kBulletStarts{0.26f, 0.32f, 0.38f, 0.44f};
constexpr std::array<std::uint8_t, 4> kBulletAlphas{255, 204, 153, 102};

CActor* BarrageAttackAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

// A null name is not valid for the %s in the message lines, so it becomes an empty text.
const char* BarrageAttackNameOf(const IGameObj* object) { return object && object->GetName() ? object->GetName() : ""; }

std::string DamageLine(const IGameObj* attacker, const IGameObj* target, std::int32_t lost)
{
    char text[256];
    std::snprintf(text, sizeof text, "%sは%sに%dのダメージをあたえた。", BarrageAttackNameOf(attacker), BarrageAttackNameOf(target), lost);
    return text;
}

std::string BarrageAttackAverageLine(std::int32_t average)
{
    char text[128];
    std::snprintf(text, sizeof text, "平均%dのダメージをあたえた。", average);
    return text;
}

float Distance(FloatPoint a, FloatPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

SoundManager* BarrageAttackSound(const CActor* actor) { return actor && actor->run ? actor->run->sound : nullptr; }

} // namespace

CBarrageAttack::CBarrageAttack(CDungeonMap* map_) : CAttackMethod(map_) { reach = 10; }

// True even when nobody was struck, so an empty cast is still presented.
bool CBarrageAttack::Execute()
{
    BeginCast();
    FireLine(attacker ? attacker->GetFacing() : 0);
    return true;
}

// Resets what one cast leaves behind; without this the last cast's hits would be presented and
// applied again. A method made without a map takes the attacker's and keeps it.
void CBarrageAttack::BeginCast()
{
    if (!map && attacker)
        map = attacker->Manager().GetMap();
    // The method object is reused from cast to cast: the lengthened reach belongs to this
    // cast alone.
    const std::int32_t cannons = attacker ? attacker->CountOrb(kCannonShot) : 0;
    // With the base reach of 10, one such orb gives 12 and two give 13; without any it stays 10.
    castReach = reach + (cannons >= 1 ? cannons + 1 : 0);
    // Having the orb also drops the pass test between cells for this cast. The value is kept apart
    // from the method's own flags, which stay unchanged.
    castFlags = cannons >= 1 ? kNoPassTest : 0;
    results.clear();
    lines.clear();
    extraTargets.clear();
    landedHits = 0;
}

bool CBarrageAttack::Shown(const IGameObj* object) const
{
    return map && object && map->IsTileVisible(object, object->cell);
}

// Traces one line, stores it for the presentation and decides the hit on each actor kept. The
// direction is used as an index without a check, so it must be a valid facing. The returned cell
// is where the line ends.
const CCell* CBarrageAttack::FireLine(std::int32_t direction)
{
    if (!attacker || !map)
        return nullptr;
    const CCell* from = map->GetCell(attacker->cell.x, attacker->cell.y);
    std::vector<IGameObj*> found;
    const CCell* end =
        map->TraceLine(from, found, direction, castReach, kGameObjActor, (castFlags & kNoPassTest) != 0, false);
    // BeginCast never sets kWalkThroughActors, so with its flags only the first actor found is
    // kept and the line is cut at that actor's cell, where the bullets will stop.
    if (!(castFlags & kWalkThroughActors) && !found.empty()) {
        // GCC 12 false positive (-O2 and above): the list is not empty, so resize only shrinks it, but it
        // checks the path that grows it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
        found.resize(1);
#pragma GCC diagnostic pop
        end = map->GetCell(found.front()->cell.x, found.front()->cell.y);
    }
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(direction)];
    Line line;
    line.direction = direction;
    // Counting in half cells lets the start lie on a cell's edge: for x, cell 3 with a step of 1
    // gives 2 * 3 + 1 + 1 = 8 half cells, the far edge of the attacker's cell.
    line.start = {static_cast<float>(2 * attacker->cell.x + step.x + 1) * kBarrageAttackHalfCell,
                  static_cast<float>(2 * attacker->cell.y + step.y) * kBarrageAttackHalfCell};
    line.end = end;
    lines.push_back(line);
    const IMapCameraView* camera = map->GetCameraView();
    for (IGameObj* object : found) {
        CActor* actor = BarrageAttackAsActor(object);
        if (!actor)
            continue;
        // The attack action and the visibility test read this list after Execute.
        extraTargets.push_back(actor);
        FloatPoint drawn = actor->position;
        // A target drawn outside the view is timed as if it stood on the view's edge, so its hit
        // comes no later than a flight to that edge takes.
        if (camera) {
            const IMapCameraView::ViewRect view = camera->GetViewRect();
            drawn.x = std::clamp(drawn.x, view.Left, view.Right);
            drawn.y = std::clamp(drawn.y, view.Top, view.Bottom);
        }
        // The hit time is the muzzle time plus a flight at constant speed from the line's start.
        ApplyBarrageHit(actor, Distance(line.start, drawn) * kSecondsPerPixel + kMuzzleTime, false);
    }
    return end;
}

// Rolls for a miss unless the hit is forced or the floor's settings rule misses out, then stores
// the result, hit or not. A missing description counts as misses allowed.
void CBarrageAttack::ApplyBarrageHit(CActor* target_, float time, bool forced)
{
    if (!target_)
        return;
    bool hit = true;
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    const bool missesAllowed = !description || description->Floor.EnableMiss;
    if (!forced && missesAllowed) {
        const ActorRunContext* run = attacker ? attacker->run : nullptr;
        // Party members hit on rolls up to 95, others up to 90. Without a random generator the
        // attack misses.
        const std::int32_t rate = attacker && attacker->IsPartyMember() ? 95 : 90;
        hit = run && run->random && run->random->NextIntRange(1, 100) <= rate;
    }
    const DamageResult result = DecideHit(target_, time, hit);
    results.push_back(result);
    // The result is asked and not the roll, because the target's side may change the outcome.
    if (result.hit)
        ++landedHits;
}

// Prices the hit, lets the target decide on it and records a death if the decided loss would use
// up its HP.
DamageResult CBarrageAttack::DecideHit(CActor* target_, float time, bool hit)
{
    DamageContext ctx;
    ctx.InitForSkill(attacker, target_, this);
    DamageRequest request = HitRequest(attacker, target_);
    request.lost = hit && !target_->conditions.IsActive(Invincible) ? Damage::CalcSkillDamage(ctx) : 0;
    DamageResult result;
    // Has to be set before ReceiveHit, which takes it as the outcome of the roll.
    result.hit = hit ? 1 : 0;
    result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
    result.time = time;
    target_->ReceiveHit(result, request);
    // This loss has not been taken from the target's HP yet, so the two are compared directly: 12
    // HP and a loss of 12 count as a death.
    if (result.hit && result.lost >= target_->status.hp && attacker && attacker->run && attacker->run->turns) {
        DeadInfo death;
        death.victim = target_;
        death.killer = attacker;
        death.time = time;
        death.visible = Shown(target_) ? 1 : 0;
        death.causeKind = hitKind;
        death.causeId = GetTypeId();
        death.givesExperience = 1;
        attacker->run->turns->AddDeadInfo(death);
    }
    return result;
}

// ---- Presentation ----

void CBarrageAttack::Present()
{
    // Only pointers are gathered, so neither result list may change before this method ends.
    std::vector<const DamageResult*> all;
    for (const DamageResult& result : results)
        all.push_back(&result);
    if (const std::vector<DamageResult>* extra = ExtraResults())
        for (const DamageResult& result : *extra)
            all.push_back(&result);
    std::int32_t landed = 0, total = 0;
    for (const DamageResult* result : all) {
        if (result->hit) {
            ++landed;
            total += result->lost;
        }
    }
    // With more than one landed hit, each damage line goes to the log with flag 1 instead of 0.
    const bool multi = landed > 1;
    // Each target is struck once per cast, so the strike's per-target totals never arise;
    // the average over the struck targets does.
    const bool average = all.size() >= 2;
    // Misses add nothing to the total but count in the divisor, and the division drops the rest:
    // losses of 30 and 20 and one miss give 50 / 3 = 16.
    const std::int32_t averageDamage = average ? total / static_cast<std::int32_t>(all.size()) : 0;
    // Nothing is queued for an unseen cast; results and log lines take effect in list order, the
    // average last.
    if (!visible) {
        for (const DamageResult* result : all)
            ApplyAtOnce(*result, multi);
        if (average && attacker && attacker->run && attacker->run->messages)
            attacker->run->messages->AddMessage(BarrageAttackAverageLine(averageDamage), 0);
        return;
    }
    PresentCast();
    for (const Line& line : lines)
        PresentLine(line);
    // Collects the latest hit time, at which the average line is logged so that it is not timed
    // before the single ones.
    float last = 0;
    for (const DamageResult& result : results) {
        PresentResult(result, LineHitScale(), multi);
        last = std::max(last, result.time);
    }
    if (const std::vector<DamageResult>* extra = ExtraResults()) {
        for (const DamageResult& result : *extra) {
            PresentResult(result, 1.5f, multi);
            last = std::max(last, result.time);
        }
    }
    if (average)
        AddLogMessage(BarrageAttackAverageLine(averageDamage), last, 0);
}

// Queues the cast with times counted from 0: motion and voice at once, the sound at the muzzle
// time, and the weapon shown again when the motion for the current facing ends. The weapon steps
// use a handle because they run later.
void CBarrageAttack::PresentCast()
{
    if (!commands || !attacker)
        return;
    char text[256];
    std::snprintf(text, sizeof text, "%sは弾幕をはなった。", BarrageAttackNameOf(attacker));
    AddLogMessage(text, 0, 0);
    const GameObjHandle self(map ? &map->Host() : nullptr, attacker);
    // The held weapon and shield are put away while the barrage is cast.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(self, {}, [](IGameObj* a, IGameObj*) { if (CActor* actor = BarrageAttackAsActor(a)) actor->weaponShown = false; }),
        0));
    commands->AddCommand(new CCmdAttackAnim(attacker, false, 0, kCastMotion));
    commands->AddCommand(new CCmdSystemVoice(attacker, 0, 0));
    commands->AddCommand(new CCmdIdleAnim(attacker, kRecoverDelay));
    commands->AddCommand(new CCmdPlaySE(BarrageAttackSound(attacker), kCastSe, kMuzzleTime));
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(self, {}, [](IGameObj* a, IGameObj*) { if (CActor* actor = BarrageAttackAsActor(a)) actor->weaponShown = true; }),
        attacker->GetMotionDuration(kCastMotion + attacker->GetFacing())));
}

// Finds the point where the bullets' flight ends. From the attacker's cell it follows the line to
// its end, or to the last cell shown before that. Map and attacker must be set, which PresentLine
// checks before it calls.
FloatPoint CBarrageAttack::FlightEnd(const Line& line) const
{
    const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
    while (cell && cell != line.end) {
        const CCell* next = cell->Neighbours[static_cast<std::size_t>(line.direction)];
        if (!next || !map->IsTileVisible(attacker, {next->X, next->Y}))
            break;
        cell = next;
    }
    // Without a starting cell the flight gets no length.
    if (!cell)
        return line.start;
    FloatPoint end{static_cast<float>(cell->X) * CDungeonMap::kCellSize + kBarrageAttackHalfCell,
                   static_cast<float>(cell->Y) * CDungeonMap::kCellSize + kBarrageAttackHalfCell};
    // Here the line goes on past the last shown cell, so the bullets fly a little beyond its
    // middle instead of stopping there.
    if (cell != line.end) {
        const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(line.direction)];
        // Dividing by the step's length makes the extra distance 20 in every direction: a diagonal
        // step of 1 and 1 has length 1.41, so each axis gets about 14.1.
        const float length = std::hypot(static_cast<float>(step.x), static_cast<float>(step.y));
        end.x += kPastShownCell * static_cast<float>(step.x) / length;
        end.y += kPastShownCell * static_cast<float>(step.y) / length;
    }
    return end;
}

void CBarrageAttack::PresentLine(const Line& line)
{
    if (!commands || !attacker || !map)
        return;
    CGameObjManager& manager = attacker->Manager();
    if (CEffect* muzzle = manager.CreateEffect(kMuzzleEffect)) {
        muzzle->SetCell(attacker->cell.x, attacker->cell.y);
        muzzle->SetPosition(static_cast<float>(attacker->cell.x) * CDungeonMap::kCellSize + kBarrageAttackHalfCell,
                            static_cast<float>(attacker->cell.y) * CDungeonMap::kCellSize + kBarrageAttackHalfCell);
        muzzle->SetScale(kMuzzleScale, kMuzzleScale);
        commands->AddCommand(new CCmdPlayOneShotEffect(muzzle, kMuzzleTime));
    }
    // The flight uses the same seconds per pixel as the hit times in FireLine; changing the factor
    // in one place alone would part the bullets from their hits.
    const FloatPoint end = FlightEnd(line);
    const float flight = Distance(line.start, end) * kSecondsPerPixel;
    for (std::size_t i = 0; i < kBulletStarts.size(); ++i) {
        CEffect* bullet = manager.CreateEffect(BulletEffect());
        // A bullet that could not be created is left out, and the others still fly.
        if (!bullet)
            continue;
        bullet->SetCell(attacker->cell.x, attacker->cell.y);
        bullet->SetPosition(line.start.x, line.start.y);
        bullet->SetScale(kBulletScale, kBulletScale);
        // Directions are eighths of a full turn: direction 2 gives half of pi, a quarter turn.
        bullet->rotation = static_cast<float>(line.direction) * std::numbers::pi_v<float> / 4;
        bullet->alpha = kBulletAlphas[i];
        const float start = kBulletStarts[i];
        // Both commands get the same start and end, so the bullet is shown for just as long as it
        // moves.
        commands->AddCommand(new CCmdPlayEffect(&manager, bullet, nullptr, false, start, start + flight));
        commands->AddCommand(new CCmdMoveLocation(bullet, line.start, end, start, start + flight));
    }
}

// Queues one hit's display and its application, both at the time decided with it.
void CBarrageAttack::PresentResult(const DamageResult& result, float hitScale, bool multi)
{
    CActor* struck = BarrageAttackAsActor(result.target);
    if (!commands || !attacker || !struck)
        return;
    // ReceiveHit set this from the struck actor's cell. An actor out of sight gets no effect,
    // sound or message.
    if (result.visible) {
        if (result.hit) {
            if (CEffect* effect = attacker->Manager().CreateEffect(kBarrageAttackHitEffect)) {
                effect->SetCell(struck->cell.x, struck->cell.y);
                effect->SetCentre(50, 30);
                effect->SetPosition(static_cast<float>(struck->cell.x) * CDungeonMap::kCellSize + 50,
                                    static_cast<float>(struck->cell.y) * CDungeonMap::kCellSize + 30);
                effect->SetScale(hitScale, hitScale);
                commands->AddCommand(new CCmdPlayOneShotEffect(effect, result.time));
            }
            AddDamageStep(struck, result.time);
            commands->AddCommand(new CCmdPlaySE(BarrageAttackSound(attacker), kBarrageAttackHitSe, result.time));
            commands->AddCommand(new CCmdIdleAnim(struck, result.time + kRecoverDelay));
            AddLogMessage(DamageLine(attacker, struck, result.lost), result.time, multi ? 1 : 0);
        } else {
            AddSoundStep(result.time);
        }
    }
    // Queued for misses and unseen targets too, because ApplyHitResult also shows the miss popup
    // and informs the behaviour.
    AddResultStep(struck, result, result.time);
}

// The unseen counterpart of PresentResult: the result goes to the actor immediately, and a log
// line follows only for a hit.
void CBarrageAttack::ApplyAtOnce(const DamageResult& result, bool multi)
{
    CActor* struck = BarrageAttackAsActor(result.target);
    if (!struck)
        return;
    ApplyResult(struck, result);
    if (result.hit && attacker && attacker->run && attacker->run->messages)
        attacker->run->messages->AddMessage(DamageLine(attacker, struck, result.lost), multi ? 1 : 0);
}
