/*
 * Fires an arrow by deciding its path and damage first, then either queueing them as timed
 * commands or applying them at once. Present turns the archer, walks the cells once and hands the
 * resulting flight on: AddShotSteps or ApplyShotNow deals with the shot, PresentHit or ApplyHit
 * with the victim. Both hit methods end in DamageHit, whose shown flag picks the route. DrugHit,
 * At and LogAt keep the same split for arrows that carry a condition. The turn must come before
 * the walk, which follows the archer's facing.
 */
#include "characters/archers/ArrowAttack.h"

#include "characters/CharacterKit.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapPassage.h"
#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/ActorHandle.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t kRangedHitKind = 3;
constexpr std::int32_t kArrowAttackShotSe = 8;
constexpr std::int32_t kArrowAttackHitSe = 5, kCriticalSe = 18;
constexpr std::int32_t kArrowAttackHitEffect = 81, kCriticalEffect = 29;
constexpr float kShotTime = 0.15f;    // the bow is drawn before the arrow leaves
constexpr float kIdleAfterShot = 0.4f;
constexpr float kArrowAttackIdleAfterHit = 0.3f;
constexpr std::uint8_t kLowerArrowRank = 4; // this rank's pictures hold the bow lower

const char* const kArrowAttackDamageLine = "%sは%sに%dのダメージをあたえた。";
const char* const kArrowAttackReflectedLine = "呪詛返しが発動した！";
constexpr std::int32_t kConditionHitKind = 1;
constexpr std::int32_t kArrowAttackConditionDamageKind = 6;
constexpr std::int32_t kArrowAttackSpecialCause = 1;
constexpr float kIdleAfterDrug = 0.4f;

// The arrow's turn, counted from north: west is 0, each step round a quarter of pi more.
float ArrowAngle(std::int32_t facing)
{
    // Facing 6 gives (6 + 2) % 8 = 0 and no turn; facing 0 gives 2 * pi / 4, a quarter circle.
    return static_cast<float>((facing + 2) % 8) * std::numbers::pi_v<float> / 4;
}

bool ArrowAttackAdjacent(const IGameObj* a, const IGameObj* b)
{
    // A squared distance of 1 is a straight neighbour and 2 a diagonal one. The same cell gives 0
    // and two cells off in a row gives 4, so both fail.
    const std::int32_t dx = a->cell.x - b->cell.x, dy = a->cell.y - b->cell.y;
    return dx * dx + dy * dy == 1 || dx * dx + dy * dy == 2;
}

CActor* LivingActorOn(const CCell* cell)
{
    CActor* actor = CharacterKit::AsActor(cell->Occupant(kGameObjActor));
    // An actor without hp left counts as none, so it neither stops an arrow nor takes its hit.
    return actor && actor->status.hp > 0 ? actor : nullptr;
}

} // namespace

bool ArrowAttack::Shown(const CCell* cell) const
{
    return cell && map && map->IsTileVisible(attacker, {cell->X, cell->Y});
}

void ArrowAttack::Remember(Flight& flight, const CCell* cell, const CCell* previous, bool shown)
{
    if (!shown)
        return;
    // Entry is fixed once, at the first shown cell; the archer's own cell has no previous one and
    // serves as its own entry. A set lastVisible therefore means a set entry, which AddShotSteps
    // relies on.
    if (!flight.lastVisible)
        flight.entry = previous ? previous : cell;
    flight.lastVisible = cell;
}

ArrowAttack::Flight ArrowAttack::Fly() const
{
    Flight flight;
    if (!attacker || !map)
        return flight;
    const std::size_t facing = static_cast<std::size_t>(attacker->GetFacing());
    const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
    if (!cell)
        return flight;
    // The archer's cell belongs to the path but uses up no reach: with reach 10 the arrow can
    // still enter ten cells beyond it.
    Remember(flight, cell, nullptr, Shown(cell));
    IFloorMapHost& host = map->Host();
    for (std::int32_t entered = 0; entered < reach; ++entered) {
        const CCell* next = cell->Neighbours[facing];
        if (!next || !CanPassToNeighbour(next, cell, false))
            break;
        // One permission is enough: a landform that refuses actors but lets projectiles through
        // does not stop the arrow.
        if (const IGameObj* landform = next->Occupant(kGameObjLandform);
            landform && !host.LetsActorsEnter(landform) && !host.LetsProjectilesPass(landform))
            break;
        // The victim's cell is not remembered. The drawn flight ends one step past lastVisible,
        // which is the victim's cell when the cell before it is shown.
        if (CActor* actor = LivingActorOn(next)) {
            flight.hit = actor;
            break;
        }
        Remember(flight, next, cell, Shown(next));
        cell = next;
    }
    return flight;
}

std::string ArrowAttack::ShotLine() const
{
    const char* format = "%sは矢をはなった。";
    // The type id is virtual, so a derived arrow gets its own line here by its id alone; the other
    // ids keep the plain text.
    switch (GetTypeId()) {
    case 25: format = "%sは毒薬を撃った。"; break;
    case 26: format = "%sは睡眠薬を撃った。"; break;
    case 27: format = "%sは爆薬を撃った。"; break;
    default: break;
    }
    return CharacterKit::Line(format, attacker);
}

void ArrowAttack::Present()
{
    if (!attacker)
        return;
    FaceTarget(attacker, target, true);
    const Flight flight = Fly();
    const std::string line = ShotLine();
    if (visibleToPlayer) {
        // The arrival time goes on to the hit, so the damage falls when the drawn arrow ends its
        // flight.
        const float t = AddShotSteps(flight, line, kPriorityGround);
        if (flight.hit)
            PresentHit(flight.hit, t, false);
        return;
    }
    ApplyShotNow(line);
    if (flight.hit)
        ApplyHit(flight.hit, false);
}

void ArrowAttack::ApplyShotNow(const std::string& line)
{
    if (target && ArrowAttackAdjacent(target, attacker))
        FaceTarget(target, attacker);
    TimedSteps::LogNow(attacker, line);
}

float ArrowAttack::AddShotSteps(const Flight& flight, const std::string& line, std::int32_t priority)
{
    if (!commands || !attacker)
        return 0.0f;
    // Only a neighbouring target turns to the archer; one farther off keeps its facing.
    if (target && ArrowAttackAdjacent(target, attacker))
        AddFaceStep(target, attacker, 0.0f);
    AddInterruptStep(target, 0.0f);
    const float t = ShotTime();
    // Zero means the archer's cell is not shown: no motion is queued, and the line and sound start
    // at time 0.
    if (t > 0.0f) {
        commands->AddCommand(new CCmdAttackAnim(attacker, false, 0.0f));
        commands->AddCommand(new CCmdIdleAnim(attacker, kIdleAfterShot));
    }
    AddLogMessage(line, t, 0);
    SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
    commands->AddCommand(new CCmdPlaySE(sound, kArrowAttackShotSe, t));
    // Without a shown cell there is no flight to draw and entry is null, so this return also
    // guards the reads below. The hit then falls at the moment of the shot.
    if (!flight.lastVisible)
        return t;
    const std::int32_t facing = attacker->GetFacing();
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(facing)];
    const float lift = attacker->status.rank == kLowerArrowRank ? 25.0f : 0.0f;
    // The start lies half a step past the centre of entry, on the border to the next cell. Entry x
    // 3 with step 1 gives 7 * 50 + 50 = 400.
    const FloatPoint from{static_cast<float>(2 * flight.entry->X + step.x) * 50 + 50,
                          static_cast<float>(2 * flight.entry->Y + step.y) * 50 + 15 - lift};
    // The end lies a whole step past the last shown cell, in the middle of the next: x 6 with step
    // 1 gives 7 * 100 + 50 = 750.
    const FloatPoint to{static_cast<float>(flight.lastVisible->X + step.x) * 100 + 50,
                        static_cast<float>(flight.lastVisible->Y + step.y) * 100 + 15 - lift};
    // The flight time grows with the distance, so the speed stays the same. From 400 to 750 on a
    // level line is 350 units or 0.175 seconds; leaving at 0.15, the arrow arrives at 0.325.
    const float arrival = t + std::hypot(to.x - from.x, to.y - from.y) * kSecondsPerUnit;
    CGameObjManager& manager = attacker->Manager();
    if (CEffect* arrow = manager.CreateEffect(kArrowEffect)) {
        arrow->SetCell(attacker->cell.x, attacker->cell.y);
        arrow->SetPosition(from.x, from.y);
        arrow->rotation = ArrowAngle(facing);
        arrow->SetPriority(static_cast<eGameObjPriority>(priority));
        commands->AddCommand(new CCmdPlayEffect(&manager, arrow, nullptr, false, t, arrival));
        commands->AddCommand(new CCmdMoveLocation(arrow, from, to, t, arrival));
    }
    return arrival;
}

float ArrowAttack::ShotTime() const
{
    return attacker && Shown(map ? map->GetCell(attacker->cell.x, attacker->cell.y) : nullptr) ? kShotTime : 0.0f;
}

bool ArrowAttack::IsVisibleToPlayer() const
{
    if (!attacker || !map)
        return false;
    const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
    if (!cell)
        return false;
    if (Shown(cell))
        return true;
    // This does not count on Present having turned the archer already: the direction comes from
    // the target's position, and from the facing only when there is no target.
    const std::size_t direction = static_cast<std::size_t>(
        target ? VectorToDirection(static_cast<float>(target->cell.x - attacker->cell.x),
                                   static_cast<float>(target->cell.y - attacker->cell.y))
               : attacker->GetFacing());
    IFloorMapHost& host = map->Host();
    for (std::int32_t walked = 0; walked < reach; ++walked) {
        const CCell* next = cell->Neighbours[direction];
        if (!next)
            return false;
        // Tested before the stop conditions, so a shown cell counts even when a living actor on it
        // or the way into it would end the walk.
        if (Shown(next))
            return true;
        const IGameObj* landform = next->Occupant(kGameObjLandform);
        if (LivingActorOn(next) || (landform && !host.LetsWalkersPass(landform)) || !CanPassToNeighbour(next, cell, false))
            return false;
        cell = next;
    }
    return false;
}

std::int32_t ArrowAttack::PresentHit(CActor* victim, float time, bool several)
{
    return DamageHit(victim, time, several, true);
}

std::int32_t ArrowAttack::ApplyHit(CActor* victim, bool several)
{
    return DamageHit(victim, 0.0f, several, false);
}

bool ArrowAttack::RollRangedHit(CActor* victim)
{
    // Uses a context of its own and yields just the roll, without damage or a critical; DrugHit
    // expects such a roll to be made before it is called.
    DamageContext ctx;
    ctx.InitForSkill(attacker, victim, this);
    return Damage::HitCheck(kRangedHitKind, ctx);
}

std::int32_t ArrowAttack::DamageHit(CActor* victim, float time, bool several, bool shown)
{
    (void)several; // the damage line reads the same for one victim or several
    if (!victim || !attacker)
        return 0;
    DamageContext ctx;
    ctx.InitForSkill(attacker, victim, this);
    ctx.criticalChance = victim->status.HasRace(RaceFloat) ? 100 : 0;
    DamageRequest request = HitRequest(attacker, victim);
    request.damageKind = 0;
    // For an invincible victim the damage formula is not called at all, and the request carries 0.
    request.lost = victim->conditions.IsActive(Invincible) ? 0 : Damage::CalcAttackDamage(ctx);
    DamageResult result;
    // The same context passes through the damage formula and this check, and its critical flag is
    // read only after both.
    result.hit = Damage::HitCheck(kRangedHitKind, ctx) ? 1 : 0;
    result.critical = ctx.critical ? 1 : 0;
    result.time = time;
    result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
    // Nothing else here sets result.lost, so the damage dealt can be read only after this call.
    victim->ReceiveHit(result, request);
    const std::int32_t dealt = result.hit ? result.lost : 0;
    // The hit may be applied when the presentation reaches it, after the archer has gone.
    const ActorHandle killer(attacker);
    const bool seen = Shown(map ? map->GetCell(victim->cell.x, victim->cell.y) : nullptr);
    // The result is captured by value and the archer by handle, so a queued call applies exactly
    // what was decided here and needs no pointer to this attack. The result is applied before the
    // death check.
    const auto applyNow = [killer, seen, result](CActor& actor) {
        actor.ApplyHitResult(result);
        if (result.hit)
            CharacterKit::QueueDeathIfDown(actor, killer.Get(), 0, 0.0f, 0, seen);
    };
    if (!shown) {
        applyNow(*victim);
        if (dealt > 0)
            TimedSteps::LogNow(attacker, CharacterKit::Line(kArrowAttackDamageLine, attacker, victim, dealt));
        return dealt;
    }
    if (!commands || !map)
        return dealt;
    auto* call = new ObjectCall(GameObjHandle(&map->Host(), victim), {}, [applyNow](IGameObj* object, IGameObj*) {
        if (CActor* actor = CharacterKit::AsActor(object))
            applyNow(*actor);
    });
    // Queued even for a miss, so the victim still receives the result; only the line and the
    // reaction below depend on damage.
    commands->AddCommand(new CCmdCallFunction(call, time));
    if (dealt < 1)
        return dealt;
    AddLogMessage(CharacterKit::Line(kArrowAttackDamageLine, attacker, victim, dealt), time, 0);
    // The damage line is already queued at this point, so it appears even when the victim's cell
    // is not shown; the sound, shake and pictures do not.
    if (!seen)
        return dealt;
    const ActorRunContext* run = attacker->run;
    CGameObjManager& manager = attacker->Manager();
    const bool critical = result.critical != 0;
    if (critical) {
        // Drawn while the steps are being built, and only for a critical on a shown cell; without
        // a generator the count is 4.
        const std::int32_t shakes = run && run->random ? run->random->NextIntRange(4, 5) : 4;
        commands->AddCommand(new CCmdShakeCamera(run ? run->camera : nullptr, 80.0f, 0.36f, shakes, time));
    }
    commands->AddCommand(new CCmdPlaySE(run ? run->sound : nullptr, critical ? kCriticalSe : kArrowAttackHitSe, time));
    if (CEffect* effect = manager.CreateEffect(critical ? kCriticalEffect : kArrowAttackHitEffect)) {
        effect->SetCell(victim->cell.x, victim->cell.y);
        // Cell (3, 2) puts the effect at 350, 230.
        effect->SetPosition(static_cast<float>(victim->cell.x) * 100 + 50, static_cast<float>(victim->cell.y) * 100 + 30);
        const float scale = critical ? 2.5f : 1.5f;
        effect->SetScale(scale, scale);
        if (!critical)
            effect->playRate = 1.5f;
        commands->AddCommand(new CCmdPlayEffect(&manager, effect, nullptr, false, time));
    }
    commands->AddCommand(new CCmdDamageAnim(victim, false, time));
    commands->AddCommand(new CCmdSystemVoice(victim, 1, time));
    // The queued call has not applied the damage yet, so it is subtracted here. With 12 hp and 12
    // dealt the rest is 0, and a victim about to fall is not sent back to its idle motion.
    if (victim->status.hp - dealt >= 1)
        commands->AddCommand(new CCmdIdleAnim(victim, time + kArrowAttackIdleAfterHit));
    return dealt;
}

// Unshown, the body runs before this returns; shown, it runs later from the command queue. Callers
// must therefore capture by value whatever the body needs.
void ArrowAttack::At(bool shown, float time, IGameObj* object, std::function<void(CActor&)> body)
{
    if (!shown) {
        if (CActor* actor = CharacterKit::AsActor(object))
            body(*actor);
        return;
    }
    if (!commands || !map)
        return;
    auto* call = new ObjectCall(GameObjHandle(&map->Host(), object), {},
                                [body = std::move(body)](IGameObj* first, IGameObj*) {
                                    if (CActor* actor = CharacterKit::AsActor(first))
                                        body(*actor);
                                });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

void ArrowAttack::LogAt(bool shown, float time, const std::string& line)
{
    if (shown)
        AddLogMessage(line, time, 0);
    else
        TimedSteps::LogNow(attacker, line);
}


// Lets the victim's ReceiveHit settle what becomes of the condition, then reads the outcome from
// the result: it may take hold, be redirected to another actor or be converted into damage. A miss
// has its result applied and ends there, without line or effect.
DamageResult ArrowAttack::DrugHit(CActor* victim, float time, bool shown, bool hit, const Dose& dose)
{
    DamageResult result;
    if (!victim || !attacker)
        return result;
    DamageRequest request;
    request.source = attacker;
    request.target = victim;
    request.hitKind = kConditionHitKind;
    request.damageKind = kArrowAttackConditionDamageKind;
    request.stat = 0;
    request.conditionKind = dose.condition;
    request.turns = -1; // the condition's own length
    result.hit = hit ? 1 : 0;
    result.time = time;
    result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
    victim->ReceiveHit(result, request);
    const bool seen = Shown(map ? map->GetCell(victim->cell.x, victim->cell.y) : nullptr);
    const GameObjHandle killer(map ? &map->Host() : nullptr, attacker);
    // Copied out so that the queued body does not have to reach back into this attack.
    const std::int32_t typeId = GetTypeId();
    // A condition the curse-reflection talisman turned back lands on its holder.
    IGameObj* affected = result.target ? result.target : victim;
    At(shown, time, affected, [result, killer, typeId, seen](CActor& actor) {
        actor.ApplyHitResult(result);
        // Only a converted condition can queue a death here, as it is the one outcome treated as
        // lost hp.
        if (result.hit && (result.flags & DamageResult::kConverted))
            CharacterKit::QueueDeathIfDown(actor, CharacterKit::AsActor(killer.Get()), typeId, 0.0f, kArrowAttackSpecialCause, seen);
    });
    if (!result.hit)
        return result;
    const bool converted = (result.flags & DamageResult::kConverted) != 0;
    if (shown && seen && commands) {
        SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
        commands->AddCommand(new CCmdDamageAnim(victim, false, time));
        commands->AddCommand(new CCmdSystemVoice(victim, 1, time));
        commands->AddCommand(new CCmdPlaySE(sound, kArrowAttackHitSe, time));
        // Without conversion no hp is taken off. With 5 hp and a converted loss of 5 the rest is
        // 0, and no idle motion follows.
        if (victim->status.hp - (converted ? result.lost : 0) >= 1)
            commands->AddCommand(new CCmdIdleAnim(victim, time + kIdleAfterDrug));
    }
    // The offset serves twice, as the effect's centre and as its distance from the cell's corner:
    // cell (3, 2) with offset (50, -10) lands at 350, 190.
    const auto effectOn = [&](std::int32_t effectId, float scale, FloatPoint offset) {
        if (!shown || !seen || !commands)
            return;
        CGameObjManager& manager = attacker->Manager();
        if (CEffect* effect = manager.CreateEffect(effectId)) {
            effect->SetCell(victim->cell.x, victim->cell.y);
            effect->SetCentre(offset.x, offset.y);
            effect->SetPosition(static_cast<float>(victim->cell.x) * 100 + offset.x,
                                static_cast<float>(victim->cell.y) * 100 + offset.y);
            effect->SetScale(scale, scale);
            commands->AddCommand(new CCmdPlayEffect(&manager, effect, nullptr, false, time));
        }
    };
    // A kind of -1 means no condition came of the hit. Conversion is kept out because it has its
    // own line and effect below.
    if (result.conditionKind != -1 && !converted) {
        if (result.flags & DamageResult::kRedirected)
            LogAt(shown, time, kArrowAttackReflectedLine);
        if (dose.resetsGauge) {
            // The dose is only a reference and may be gone when a queued body runs, so the body
            // gets a copy of the number.
            const std::int32_t condition = dose.condition;
            // Comes after the At call that applies the result: at once, this check has to see
            // whether the condition is there. An active one leaves the gauge alone.
            At(shown, time, affected, [condition](CActor& actor) {
                if (!actor.conditions.IsActive(condition))
                    actor.gauge = static_cast<std::int16_t>(actor.GetSpeed());
            });
        }
        effectOn(dose.effectId, 2.0f, {50, -10});
        // The cast turns a negative condition into a huge index, so the one size check below
        // covers both ends; a null entry means no line.
        const std::size_t kind = static_cast<std::size_t>(dose.condition);
        if (kind < ConditionInflictMessages.size() && ConditionInflictMessages[kind])
            LogAt(shown, time, CharacterKit::Line(ConditionInflictMessages[kind], victim));
    }
    if (converted) {
        effectOn(kArrowAttackHitEffect, 1.5f, {50, 30});
        LogAt(shown, time, CharacterKit::Line(kArrowAttackDamageLine, attacker, victim, result.lost));
    }
    return result;
}
