/*
 * Decides all hits of a volley in advance, then plays them back as a projectile flight or applies
 * them unseen. Execute fills hitRecords with results and strikeRecords with swing times, all
 * counted from the volley's own zero, and both presentations read them, so it must run first.
 * PresentAnimated adds the projectile's arrival to those times; ApplyUnseen ignores them. Both
 * pass each result through BeforeResult, which can withhold it or add further records while the
 * lists are being walked.
 */
#include "game/attacks/CShootAttack.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float kShootAttackHalfCell = CDungeonMap::kCellSize / 2;

CActor* ShootAttackAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

FloatPoint CellCentre(const CCell& cell)
{
    return {static_cast<float>(cell.X) * CDungeonMap::kCellSize + kShootAttackHalfCell,
            static_cast<float>(cell.Y) * CDungeonMap::kCellSize + kShootAttackHalfCell};
}

// The squared distance is 1 for a straight neighbour and 2 for a diagonal one; the same cell gives
// 0 and does not count. Neither pointer may be null.
bool Adjacent(const IGameObj* a, const IGameObj* b)
{
    const std::int32_t dx = a->cell.x - b->cell.x, dy = a->cell.y - b->cell.y;
    return dx * dx + dy * dy == 1 || dx * dx + dy * dy == 2;
}

} // namespace

// Each swing fires repeatCount arrows, and each arrow is rolled separately against every record,
// so a record ends up with one result per arrow and swing.
bool CShootAttack::Execute()
{
    CollectTargets();
    const float swingSeconds = attacker ? attacker->GetMotionDuration(attackMotion + attacker->GetFacing()) : 0.0f;
    // A negative count would turn into a huge size, hence the lower bound of 0.
    strikeRecords.assign(static_cast<std::size_t>(std::max(strikeCount, 0)), StrikeRecord{});
    totalDamage = 0;
    float swingStart = 0;
    for (StrikeRecord& swing : strikeRecords) {
        float m = 0;
        float maxFx = 0;
        for (std::int32_t repeat = 0; repeat < repeatCount; ++repeat) {
            for (HitRecord& record : hitRecords) {
                IGameObj* object = record.object;
                DamageContext ctx = SwingContext(object);
                DamageRequest request = SwingRequest(object);
                DamageResult result;
                result.hit = Damage::HitCheck(hitKind, ctx) ? 1 : 0;
                if (result.hit) {
                    const CActor* actor = ShootAttackAsActor(object);
                    // An invincible actor is still hit, only for 0, so the landed hit is counted
                    // and shown like any other.
                    request.lost = actor && actor->conditions.IsActive(Invincible) ? 0 : Damage::CalcDamage(ctx, damageKind);
                }
                result.critical = ctx.critical ? 1 : 0;
                // Relative to the first arrival; PresentAnimated adds the flight time.
                result.time = swingStart + m;
                result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
                if (object)
                    object->ReceiveHit(result, request);
                if (result.hit)
                    CountLandedHit(record, result, maxFx);
                record.results.push_back(result);
                // The hook runs inside the loop over hitRecords, so a record added there could
                // move the list under the iteration.
                if (repeat == repeatCount - 1)
                    AfterLastArrow(record, swingStart + m, maxFx);
            }
            m += 0.08f;
        }
        swing = {!hitRecords.empty(), swingStart, swingStart + m};
        // m has already gone one gap past the last arrow, so 0.08 is taken off again. With three
        // arrows m is 0.24 and the last lands at 0.16; with maxFx 0.3 and a swing of 0.5 seconds
        // the longer 0.5 wins, and the next swing starts 0.4 after this one.
        swingStart = swingStart + std::max(m - 0.08f + maxFx, swingSeconds) - 0.1f;
    }
    // Without targets the average is 0, which avoids a division by zero.
    averageDamage = targetCount > 0 ? totalDamage / targetCount : 0;
    return true;
}

float CShootAttack::AddShotSteps(float start)
{
    if (!attacker || !map || !commands)
        return 0.0f;
    const std::int32_t facing = attacker->GetFacing();
    const CCell* from = map->GetCell(attacker->cell.x, attacker->cell.y);
    std::vector<IGameObj*> found;
    const CCell* end = map->TraceLine(from, found, facing, reach, kGameObjActor, (flags & kNoPassTest) != 0, false);
    if (!from || !end || end == from)
        return 0.0f;
    std::vector<const CCell*> line;
    // Follows the neighbour links from the cell in front of the attacker up to and including the
    // end of the traced line.
    for (const CCell* cell = from->Neighbours[static_cast<std::size_t>(facing)]; cell;
         cell = cell->Neighbours[static_cast<std::size_t>(facing)]) {
        line.push_back(cell);
        if (cell == end)
            break;
    }
    // The flight ends where the first run of cells the player sees ends.
    const CCell* last = line.back();
    const auto shown = [&](const CCell* cell) { return map->IsTileVisible(attacker, {cell->X, cell->Y}); };
    // For cells hidden, seen, seen, hidden, seen the flight ends at the third. If none is seen, it
    // covers the whole line. The step back from after is valid because first itself is seen.
    if (auto first = std::find_if(line.begin(), line.end(), shown); first != line.end()) {
        auto after = std::find_if_not(first, line.end(), shown);
        last = *(after - 1);
    }
    const FloatPoint begin = CellCentre(*line.front());
    const FloatPoint arrive = CellCentre(*last);
    // Measured from the first cell in front of the attacker, so a shot that ends there arrives at
    // its start time. A distance of 400 pixels takes 0.2 seconds.
    const float flight = std::hypot(arrive.x - begin.x, arrive.y - begin.y) * kSecondsPerPixel;
    const float arrival = start + flight;
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(facing)];
    if (CEffect* effect = attacker->Manager().CreateEffect(projectileEffectId)) {
        effect->SetCell(attacker->cell.x, attacker->cell.y);
        // Half a cell along the facing from the attacker's centre, which is the edge of its own
        // cell.
        effect->SetPosition(static_cast<float>(attacker->cell.x) * CDungeonMap::kCellSize + kShootAttackHalfCell + step.x * kShootAttackHalfCell,
                            static_cast<float>(attacker->cell.y) * CDungeonMap::kCellSize + kShootAttackHalfCell + step.y * kShootAttackHalfCell);
        // Facings are an eighth of a turn apart: facing 2 gives a quarter turn.
        effect->rotation = static_cast<float>(facing) * std::numbers::pi_v<float> / 4;
        // Hidden until the step at start shows it, so it does not hang in front of the attacker
        // during the wind-up.
        effect->SetVisible(false);
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, start));
        commands->AddCommand(new CCmdMoveLocation(effect, begin, arrive, start, arrival));
        commands->AddCommand(new CCmdSetVisibility(effect, true, start));
        commands->AddCommand(new CCmdSetVisibility(effect, false, arrival));
    }
    if (shotSe >= 0)
        commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, shotSe, start));
    // Returned even if the effect could not be created, so the results keep their timing.
    return arrival;
}

void CShootAttack::PresentAnimated()
{
    if (!attacker)
        return;
    FaceTarget(attacker, target, true);
    // The arrival a is the zero point for all result times; the closing steps follow a quarter
    // second later, at b.
    const float a = AddShotSteps(0.25f);
    const float b = a + 0.25f;
    if (targetCount == 0) {
        AddAttackAnimSteps(attacker, false, attackMotion, attackSe, 0);
        AddDestructionStep(b);
        return;
    }
    AddDestructionStep(0.25f);
    const bool multi = targetCount > 1 || strikeCount > 1 || repeatCount > 1;
    // A record added while the results are presented is left to the closing steps; records
    // are read by index since adding one may move them.
    const std::size_t presented = hitRecords.size();
    for (std::size_t index = 0; index < presented; ++index) {
        if (hitRecords[index].results.empty())
            continue;
        IGameObj* object = hitRecords[index].object;
        const bool visibleRecord = hitRecords[index].visible;
        const float firstTime = hitRecords[index].firstTime;
        // With a negative firstTime the object is interrupted on arrival but neither turns to the
        // attacker nor plays the damage motion.
        if (firstTime < 0) {
            AddInterruptStep(object, a);
        } else {
            AddInterruptStep(object, a + firstTime);
            if (Adjacent(object, attacker))
                AddFaceStep(object, attacker, a + firstTime);
            if (CActor* actor = ShootAttackAsActor(object); actor && visibleRecord)
                AddDamageStep(actor, a + firstTime);
        }
        for (std::size_t r = 0; r < hitRecords[index].results.size(); ++r) {
            // Copied, because BeforeResult may add a record and move the storage a reference would
            // point into.
            const DamageResult result = hitRecords[index].results[r];
            const float at = a + result.time;
            if (visibleRecord) {
                if (result.hit)
                    AddHitEffects(object, result.critical != 0, at, 2);
                else
                    AddSoundStep(at);
            }
            // When the hook answers false, the result is neither applied nor logged here, though
            // its hit effects or miss sound are already queued.
            if (!BeforeResult(index, result, at, true))
                continue;
            AddShotResultStep(index, result, at);
            if (result.hit)
                AddHitLog(attacker, object, result, multi, at);
        }
    }
    // Swings use their own start without the flight time, so the attacker's motion comes before
    // the arrows land.
    for (const StrikeRecord& swing : strikeRecords)
        AddAttackAnimSteps(attacker, false, attackMotion, attackSe, swing.start);
    AddTotalDamageLogSteps(b);
    AddAverageDamageLogStep(b);
    AddWeaponOrbStep(b);
}

void CShootAttack::AddShotResultStep(std::size_t index, const DamageResult& result, float time)
{
    if (!commands || !map)
        return;
    // The plain application: a shot neither heals its shooter nor teaches Weather. A later
    // swing may land after the weapon's after-hit step, so the hit that leaves its target at
    // 0 HP queues the death itself (once: the after-hit step skips a death already queued).
    auto* call = new ObjectCall(GameObjHandle(&map->Host(), hitRecords[index].object), {},
                                [self = MethodHandle(*this), index, result](IGameObj* object, IGameObj*) {
                                    CActor* actor = ShootAttackAsActor(object);
                                    if (!actor)
                                        return;
                                    // Done before the move is looked up: the damage lands even if
                                    // the move no longer exists, and only queueing the death needs
                                    // it.
                                    actor->ApplyHitResult(result);
                                    auto* shot = self.As<CShootAttack>();
                                    // The index is checked when the step runs, since the record
                                    // list may have been rebuilt shorter since.
                                    if (shot && result.hit && actor->status.hp == 0 && index < shot->hitRecords.size())
                                        shot->QueueDeath(shot->hitRecords[index], *actor);
                                });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

// Applies everything at once, in record order. The totals and the weapon's after-hit work come
// after the loop so that records added by BeforeResult are included.
void CShootAttack::ApplyUnseen()
{
    if (!attacker)
        return;
    FaceTarget(attacker, target, true);
    const bool multi = targetCount > 1 || strikeCount > 1 || repeatCount > 1;
    // The records are walked up to their current count: one added on the way is applied too.
    for (std::size_t index = 0; index < hitRecords.size(); ++index) {
        if (hitRecords[index].results.empty())
            continue;
        IGameObj* object = hitRecords[index].object;
        CActor* actor = ShootAttackAsActor(object);
        if (actor)
            InterruptLeader(object);
        if (Adjacent(object, attacker))
            FaceTarget(object, attacker);
        for (std::size_t r = 0; r < hitRecords[index].results.size(); ++r) {
            // Objects that are not actors take no results here, so actor is not null below.
            if (!ShootAttackAsActor(object))
                break;
            const DamageResult result = hitRecords[index].results[r];
            if (!BeforeResult(index, result, 0.0f, false))
                continue;
            actor->ApplyHitResult(result);
            if (result.hit)
                LogHit(attacker, object, result, multi);
        }
    }
    LogTotalDamage();
    LogAverageDamage();
    ApplyWeaponOrbsAfterHit();
}
