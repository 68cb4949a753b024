/*
 * The hit is decided while the move is presented: Execute merely reports success, and Present
 * leads to a single DecideHit, through PresentHit when the punch is seen and ApplyUnseen when it
 * is not. The seen way queues the swing, the flight of the fist and the hit on one timeline, each
 * part starting where the one before leaves the clock. The unseen way logs and applies everything
 * at once. Presenting twice would therefore roll and strike twice.
 */
#include "bosses/RocketPunch.h"

#include "bosses/GuardSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::int32_t kFistEffect = 337, kSparkEffect = 81;
constexpr std::int32_t kSwingSe = 8, kRocketPunchHitSe = 5;
// This is 1800 pixels a second, so one cell of 100 pixels takes about 0.056 s.
constexpr float kRocketPunchSecondsPerPixel = 0.00055555557f;
constexpr float kRocketPunchCell = 100.0f;
const char* const kPunchLine = "%sは、ロケットパンチを放った！";
const char* const kRocketPunchDamageLine = "%sは%sに%dのダメージをあたえた。";

/// The cells from the attacker's cell toward the target, up to the target's (excluded): the
/// line of the fist, which the attacker faces when it punches.
std::vector<GridPoint> FlightCells(const CActor& puncher, const IGameObj& aim)
{
    std::vector<GridPoint> cells;
    const std::int32_t dx = aim.cell.x - puncher.cell.x, dy = aim.cell.y - puncher.cell.y;
    // Each axis is reduced to -1, 0 or 1. From (2,3) to (5,3) the step is (1,0) and the length 3,
    // giving (2,3), (3,3) and (4,3). The line meets the target only if they share a row, column or
    // diagonal; for the same cell it is empty.
    const GridPoint step{(dx > 0) - (dx < 0), (dy > 0) - (dy < 0)};
    const std::int32_t length = std::max(std::abs(dx), std::abs(dy));
    GridPoint at = puncher.cell;
    for (std::int32_t n = 0; n < length; ++n) {
        cells.push_back(at);
        at = {at.x + step.x, at.y + step.y};
    }
    return cells;
}

bool RocketPunchAdjacent(const IGameObj& a, const IGameObj& b)
{
    const std::int32_t dx = a.cell.x - b.cell.x, dy = a.cell.y - b.cell.y;
    // A squared distance of 1 is a side neighbour and 2 a diagonal one; the same cell gives 0 and
    // does not count.
    const std::int32_t d2 = dx * dx + dy * dy;
    return d2 == 1 || d2 == 2;
}

} // namespace

RocketPunch::RocketPunch(CDungeonMap* map_) : CAttackMethod(map_)
{
    hitKind = 0;
    damageKind = 0;
    rangeType = 1;
    reach = 10;
}

bool RocketPunch::IsVisibleToPlayer() const
{
    if (!attacker || !target || !map)
        return false;
    for (const GridPoint cell : FlightCells(*attacker, *target))
        if (map->IsTileVisible(attacker, cell))
            return true;
    return false;
}

void RocketPunch::Present()
{
    if (!attacker || !target)
        return;
    CActor& boss = *attacker;
    // Must precede the flight, which takes its direction from the boss's facing.
    FaceTarget(&boss, target, true);
    const std::string text = CharacterKit::Line(kPunchLine, &boss);
    if (!visibleToPlayer || !commands) {
        // A neighbouring target turns toward the boss. Here that happens immediately, while the
        // seen way queues it as a step at time 0.
        if (RocketPunchAdjacent(boss, *target))
            FaceTarget(target, &boss);
        TimedSteps::LogNow(&boss, text);
        ApplyUnseen(target);
        return;
    }
    SoundManager* sound = boss.run ? boss.run->sound : nullptr;
    if (RocketPunchAdjacent(boss, *target))
        AddFaceStep(target, &boss, 0);
    AddInterruptStep(target, 0);
    float t = 0;
    // If the boss's own cell is out of sight the swing is skipped and the clock stays at 0;
    // otherwise the fist leaves 0.2 s into the swing.
    if (map->IsTileVisible(&boss, boss.cell)) {
        commands->AddCommand(new CCmdAttackAnim(&boss, false, 0));
        commands->AddCommand(new CCmdIdleAnim(&boss, 0.4f));
        t = 0.2f;
    }
    AddLogMessage(text, t, 0);
    commands->AddCommand(new CCmdPlaySE(sound, kSwingSe, t));
    commands->AddCommand(new CCmdSystemVoice(&boss, 0, t, false, false, sound));
    const std::vector<GridPoint> cells = FlightCells(boss, *target);
    // Both point into cells, which must stay unchanged while they are in use. They bound the seen
    // part of the line, and the fist is drawn over that part alone.
    const GridPoint* first = nullptr;
    const GridPoint* last = nullptr;
    for (const GridPoint& cell : cells)
        if (map->IsTileVisible(&boss, cell)) {
            if (!first)
                first = &cell;
            last = &cell;
        }
    if (first) {
        // The mask keeps the table index between 0 and 7.
        const std::int32_t facing = boss.GetFacing() & 7;
        const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(facing)];
        // The fist starts half a cell ahead of the first seen cell's centre and ends one cell
        // beyond the last. With first (2,3), last (4,3) and step (1,0) it goes from (300,260) to
        // (550,260): 250 pixels, or about 0.14 s.
        const FloatPoint from{static_cast<float>(first->x) * kRocketPunchCell + static_cast<float>(step.x) * 50 + 50,
                              static_cast<float>(first->y) * kRocketPunchCell + static_cast<float>(step.y) * 50 - 40};
        const FloatPoint to{static_cast<float>(last->x + step.x) * kRocketPunchCell + 50,
                            static_cast<float>(last->y + step.y) * kRocketPunchCell - 40};
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const float end = t + length * kRocketPunchSecondsPerPixel;
        if (CEffect* fist = boss.Manager().CreateEffect(kFistEffect)) {
            fist->SetCell(first->x, first->y);
            fist->SetPosition(from.x, from.y);
            fist->rotation = GuardSteps::DirectionAngle(facing);
            commands->AddCommand(new CCmdPlayEffect(&boss.Manager(), fist, nullptr, false, t, end));
            commands->AddCommand(new CCmdMoveLocation(fist, from, to, t, end));
        }
        // The clock moves on even if the effect could not be created, so the hit keeps its timing.
        t = end;
    }
    PresentHit(target, t);
}

DamageResult RocketPunch::DecideHit(IGameObj* aim)
{
    DamageContext ctx;
    ctx.InitForSkill(attacker, aim, this);
    const CActor* victim = CharacterKit::AsActor(aim);
    DamageRequest request = HitRequest(attacker, aim);
    // An invincible actor loses 0, but the hit roll and the reception still take place.
    request.lost = victim && victim->conditions.IsActive(Invincible) ? 0 : Damage::CalcAttackDamage(ctx);
    DamageResult result;
    result.hit = Damage::HitCheck(hitKind, ctx) ? 1 : 0;
    // The target has the last word on the result, so callers must use the returned one. The aim
    // has to be non-null.
    aim->ReceiveHit(result, request);
    return result;
}

std::int32_t RocketPunch::PresentHit(IGameObj* aim, float time)
{
    const DamageResult result = DecideHit(aim);
    // Queued for a miss as well; the log line, spark, sound and pose below need a hit that costs
    // at least 1 HP.
    AddResultStep(aim, result, time);
    if (!result.hit || result.lost < 1)
        return 0;
    SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
    AddLogMessage(CharacterKit::Line(kRocketPunchDamageLine, attacker, aim, result.lost), time, 0);
    // The log line above appears regardless, while sight and sound depend on the target's cell
    // being visible.
    if (map->IsTileVisible(aim, aim->cell)) {
        if (CEffect* spark = attacker->Manager().CreateEffect(kSparkEffect)) {
            spark->SetCell(aim->cell.x, aim->cell.y);
            spark->SetPosition(static_cast<float>(aim->cell.x) * kRocketPunchCell + 50, static_cast<float>(aim->cell.y) * kRocketPunchCell + 30);
            spark->SetScale(1.5f, 1.5f);
            spark->playRate = 1.5f;
            commands->AddCommand(new CCmdPlayEffect(&attacker->Manager(), spark, nullptr, false, time));
        }
        commands->AddCommand(new CCmdPlaySE(sound, kRocketPunchHitSe, time));
        commands->AddCommand(new CCmdDamageAnim(aim, false, time));
        commands->AddCommand(new CCmdSystemVoice(aim, 1, time, false, false, sound));
    }
    // Comes 0.3 s after the result step, so the HP it checks already includes the loss. The map is
    // captured by itself, so the closure does not need this move.
    TimedSteps::At(*this, time + 0.3f, aim, attacker, [floor = map](IGameObj* hit, IGameObj* puncher) {
        if (hit)
            OnHitDone(floor, hit, CharacterKit::AsActor(puncher));
    });
    return result.lost;
}

std::int32_t RocketPunch::ApplyUnseen(IGameObj* aim)
{
    const DamageResult result = DecideHit(aim);
    ApplyResult(aim, result);
    const std::int32_t damage = result.hit ? result.lost : 0;
    if (damage > 0)
        TimedSteps::LogNow(attacker, CharacterKit::Line(kRocketPunchDamageLine, attacker, aim, damage));
    // Checked after the result is applied, whatever the damage; an aim that is not an actor has no
    // death to report.
    if (CActor* victim = CharacterKit::AsActor(aim))
        CharacterKit::QueueDeathIfDown(*victim, attacker, 0, 0.0f, 0, false);
    return damage;
}

void RocketPunch::OnHitDone(const CDungeonMap* map, IGameObj* aim, CActor* puncher)
{
    // Visibility is judged when the step runs rather than when it was queued, and a missing map or
    // aim counts as unseen.
    GuardSteps::StandOrReportDeath(aim, puncher, 0, 0, map && aim && map->IsTileVisible(aim, aim->cell));
}
