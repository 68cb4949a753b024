/*
 * Resolves a strike in two stages. Execute walks the cells in reach, rolls the hits and stores
 * their results and times in hitRecords and strikeRecords; Present then turns those records into
 * timed commands or, when the strike is unseen, applies them at once. On both routes the results
 * for actors go through ApplyHit, and ApplyWeaponOrbsAfterHit follows to queue deaths and run the
 * weapon's extra effects. Begin must come first, since it resets the settings and records that the
 * later stages read.
 */
#include "game/attacks/CStrikeAttack.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/OrbType.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>
#include <cstdio>

namespace {

// Lies above bits 1 to 17, the range LearnRaceAbility reads, so this mark is never learned as an
// ability.
constexpr std::int32_t kStrikeAttackExtraBossBit = 19;
constexpr std::int32_t kItemTrap = 10;
constexpr std::int32_t kFireLandform = 2;
constexpr std::int32_t kMokou = 35;
constexpr std::int32_t kWallBreakSe = 28;
// The damageKind for which HitText reports a death instead of a loss.
constexpr std::int32_t kDeathKind = 5;

CActor* StrikeAttackAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

bool StrikeAttackIsExtraBoss(const CActor* actor) { return actor && (actor->status.raceBits >> kStrikeAttackExtraBossBit) & 1U; }

IActorItemHost* StrikeAttackItems(const CActor* actor) { return actor && actor->run ? actor->run->items : nullptr; }

// A format may take a string, a string and an integer, in that order; snprintf ignores trailing
// arguments that the format does not use. Null strings become empty, because %s with null is
// undefined, and text beyond 255 bytes is cut.
std::string StrikeAttackFormat(const char* format, const char* a, const char* b, std::int32_t n)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a ? a : "", b ? b : "", n);
    return text;
}

const char* StrikeAttackNameOf(const IGameObj* object) { return object && object->GetName() ? object->GetName() : ""; }

void Log(const CActor* attacker, const std::string& text, std::uint8_t style)
{
    if (attacker && attacker->run && attacker->run->messages)
        attacker->run->messages->AddMessage(text, style);
}

// Consumes a landform as the fire-eating and breaking abilities do.
void Consume(CDungeonMap& map, IGameObj* landform) { map.RemoveLandform(landform); }

} // namespace

// Puts a reused move back to its defaults before the weapon and the orbs adjust them. Values set
// from outside, such as visible or criticalChance, have to be set after this call or they are
// lost.
void CStrikeAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CAttackMethod::Begin(attacker_, target_, commands_);
    if (!map && attacker_)
        map = attacker_->Manager().GetMap();
    visible = false;
    noRush = false;
    criticalChance = 0;
    attackMotion = 8;
    attackSe = 8;
    hitFx = {kNormalFx, kCriticalFx};
    IActorItemHost* items = StrikeAttackItems(attacker_);
    const bool player = attacker_ && attacker_->status.category == kActorPlayer;
    // The look is taken from the player's weapon alone, and a negative value in it keeps the
    // default. The critical entry hitFx[1] is not touched.
    if (player && items && attacker_->GetWeapon()) {
        const IActorItemHost::StrikeLook look = items->WeaponStrikeLook(attacker_->GetWeapon());
        if (look.effectId >= 0) {
            hitFx[0].effectId = look.effectId;
            hitFx[0].colour = look.colour;
        }
        if (look.hitSe >= 0)
            hitFx[0].seId = look.hitSe;
        if (look.swingSe >= 0)
            attackSe = look.swingSe;
        // Bit 4 wins over bit 2: flags 6 give motion 50, flags 2 give 8, and flags 0 or 1 give 25.
        attackMotion = look.flags & 4 ? 50 : look.flags & 2 ? 8 : 25;
    }
    const bool partner = attacker_ && attacker_->status.category == kActorFriend;
    // The player and a partner start from one repeat and gain more through orbs; other actors use
    // ownRepeatCount. A partner needs DoubleAttack for any gain: TripleAttack alone leaves one
    // repeat, both together give three.
    repeatCount = player || partner ? 1 : ownRepeatCount;
    if (partner && attacker_->CountOrb(OrbType::DoubleAttack, OrbType::kAmulet) > 0)
        repeatCount = attacker_->CountOrb(OrbType::TripleAttack, OrbType::kAmulet) > 0 ? 3 : 2;
    else if (player && attacker_->CountOrb(OrbType::MultipleAttack, OrbType::kWeapon) > 0)
        repeatCount = static_cast<std::int32_t>(attacker_->OrbBonus(OrbType::MultipleAttack, 4, 2, OrbType::kAll));
    // flags outlives a single use, so the bit must be cleared again once the player's weapon lacks
    // the orb. For other actors the move's own setting stands.
    if (player) {
        if (attacker_->CountOrb(OrbType::Liberation, OrbType::kWeapon) > 0)
            flags |= kNoPassTest;
        else
            flags &= ~kNoPassTest;
    }
    targetCount = totalDamage = averageDamage = 0;
    hitRecords.clear();
    strikeRecords.clear();
}

// Walks outward from the attacker cell by cell, along one direction or a fan of them, listing
// living actors and, for the player, landforms that can be broken or dug. The orbs change local
// copies, so reach, flags and rangeType keep their values for the next use.
void CStrikeAttack::CollectTargets()
{
    extraTargets.clear();
    if (!attacker || !map)
        return;
    std::int32_t walkReach = reach;
    std::uint32_t walkFlags = flags;
    std::int32_t rule = rangeType;
    std::int32_t spread = 0;
    // With reach 1 the walk now takes two steps and goes on past an actor in the first cell, so
    // both cells can yield a target.
    if (attacker->CountOrb(OrbType::Lengthen, OrbType::kWeapon) > 0) {
        walkReach += 1;
        walkFlags |= kWalkThroughActors;
        rule = 1;
    }
    if (const std::int32_t broad = attacker->CountOrb(OrbType::BroadRange, OrbType::kWeapon); broad > 0) {
        walkFlags |= kNoPassTest;
        // Each orb adds one direction on either side: one orb gives three directions, three or
        // more give seven. The cap keeps the fan from covering a direction twice.
        spread = std::min(broad, 3);
    }
    const std::int32_t centre =
        target ? VectorToDirection(static_cast<float>(target->cell.x - attacker->cell.x),
                                   static_cast<float>(target->cell.y - attacker->cell.y))
               : attacker->GetFacing();
    IFloorMapHost& host = map->Host();
    const bool player = attacker->status.category == kActorPlayer;
    for (std::int32_t d = centre - spread; d <= centre + spread; ++d) {
        // d can be negative, and C++ keeps the sign in a remainder, so the count is added first to
        // get a valid index. With eight directions, -1 becomes 7.
        const std::int32_t direction = (d + kDirectionCount) % kDirectionCount;
        const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
        for (std::int32_t step = 0; cell && step < walkReach; ++step) {
            std::uint32_t bits = walkFlags;
            // The step added by Lengthen falls back to the move's own passage setting: BroadRange
            // waives the test within the normal reach, not beyond it.
            if (step >= reach)
                bits = (bits & ~kNoPassTest) | (flags & kNoPassTest);
            const CCell* next = cell->Neighbours[static_cast<std::size_t>(direction)];
            if (!next)
                break;
            if (!(bits & kNoPassTest)) {
                const bool passes = rule == 0 ? CanPassDiagonal(next, cell) : CanPassToNeighbour(next, cell, false);
                if (!passes)
                    break;
            }
            CActor* actor = StrikeAttackAsActor(next->Occupant(kGameObjActor));
            // An actor without HP is not listed but can still end the walk below, as that test
            // looks at presence and not at HP.
            if (actor && actor->status.hp > 0)
                extraTargets.push_back(actor);
            // Looked at before the walk can stop, so a landform that shares a cell with an actor,
            // or that blocks the way, can still be a target itself.
            IGameObj* landform = next->Occupant(kGameObjLandform);
            if (player && landform && (host.IsBreakableLandform(landform) || host.CanDigLandform(landform)))
                extraTargets.push_back(landform);
            if (actor && !(bits & kWalkThroughActors))
                break;
            if (landform && !(bits & kNoPassTest)) {
                // Rule 0 stops at a landform that actors cannot enter; other rules stop only if
                // sliders cannot pass it either.
                const bool stops = rule == 0 ? !host.LetsActorsEnter(landform)
                                             : !host.LetsActorsEnter(landform) && !host.LetsSlidersPass(landform);
                if (stops)
                    break;
            }
            cell = next;
        }
    }
    ResetHitRecords();
}

// Builds one record per target. It has to follow a change to extraTargets, because the later
// stages read targetCount and the records instead of that list. Visibility is fixed here, from the
// cell where the target stands now.
void CStrikeAttack::ResetHitRecords()
{
    hitRecords.clear();
    for (IGameObj* object : extraTargets) {
        HitRecord record;
        record.object = object;
        record.visible = map && map->IsTileVisible(object, object->cell);
        hitRecords.push_back(std::move(record));
    }
    targetCount = static_cast<std::int32_t>(hitRecords.size());
}

// Works out all swings and repeats up front and gives each result a time. Results for actors wait
// for Present to apply them, while landforms are dug or struck right here.
bool CStrikeAttack::Execute()
{
    CollectTargets();
    // Without the clamp a negative strikeCount would become a huge size in the cast.
    strikeRecords.assign(static_cast<std::size_t>(std::max(strikeCount, 0)), StrikeRecord{});
    totalDamage = 0;
    const bool destruction = attacker && attacker->CountOrb(OrbType::Destruction, OrbType::kWeapon) > 0;
    float t = 0;
    for (StrikeRecord& swing : strikeRecords) {
        const float start = t;
        // A blow lands 0.25 after its swing starts, and each repeat that hits something pushes the
        // next one back by 0.08. Two landing repeats in a swing started at 0 fall at 0.25 and
        // 0.33.
        t += 0.25f;
        float m = 0;
        float maxFx = 0;
        bool anyHit = false;
        for (std::int32_t repeat = 0; repeat < repeatCount; ++repeat) {
            bool hitThisRepeat = false;
            for (HitRecord& record : hitRecords) {
                DamageResult result;
                if (CActor* actor = StrikeAttackAsActor(record.object)) {
                    DamageContext ctx = SwingContext(actor);
                    DamageRequest request = SwingRequest(actor);
                    // Invincible takes away the loss but not the hit: the check below still runs,
                    // and a landed hit is still counted.
                    request.lost = actor->conditions.IsActive(Invincible) ? 0 : Damage::CalcDamage(ctx, damageKind);
                    result.hit = Damage::HitCheck(hitKind, ctx) ? 1 : 0;
                    result.critical = ctx.critical ? 1 : 0;
                    result.time = t + m;
                    result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
                    // Has to come before the counting below, which reads result.lost; Execute
                    // writes no loss into the result itself.
                    actor->ReceiveHit(result, request);
                } else if (record.object && record.object->GetGameObjType() == kGameObjLandform && !destruction) {
                    // Not reached with the Destruction orb, whose own step, ApplyDestructionOrb,
                    // removes the landform in front.
                    IFloorMapHost& host = map->Host();
                    result.hit = 1;
                    result.time = t + m;
                    // A landform that is dug reports no hit and so stays out of the counts. One
                    // that is not dug keeps its hit and is struck if it is breakable.
                    if (host.DigLandform(record.object, attacker))
                        result.hit = 0;
                    else if (host.IsBreakableLandform(record.object))
                        host.StrikeLandform(record.object, attacker);
                }
                if (result.hit) {
                    CountLandedHit(record, result, maxFx);
                    hitThisRepeat = true;
                }
                record.results.push_back(result);
            }
            if (hitThisRepeat) {
                m += 0.08f;
                anyHit = true;
            }
        }
        swing = {anyHit, start, t + m};
        // The gap after the last landed repeat is taken back, then the longest effect plays, less
        // 0.1 of overlap. One landed blow from 0 with an effect of 0.5 gives 0.25 + 0.08 - 0.08 +
        // 0.5 - 0.1 = 0.65 as the next swing's start.
        t = t + m - 0.08f + maxFx - 0.1f;
    }
    // Missed targets count in the divisor: losses of 20 and 10 and one miss average 10.
    averageDamage = targetCount > 0 ? totalDamage / targetCount : 0;
    return true;
}

void CStrikeAttack::Present()
{
    if (visible)
        PresentAnimated();
    else
        ApplyUnseen();
}

// Plans the whole sequence from the stored times. Damage, log lines and orb effects are steps in
// it too, so a hit lands when the call from AddApplyStep runs, not when this method returns.
void CStrikeAttack::PresentAnimated()
{
    if (!attacker)
        return;
    if (attacker->status.category == kActorPlayer && attackMotion == 50 && targetCount == 0)
        attackMotion = 25;
    // A swing without targets still plays and still gets its destruction step, but no log lines
    // and no weapon orb step.
    if (targetCount == 0) {
        AddAttackAnimSteps(attacker, !noRush, attackMotion, attackSe, 0);
        AddDestructionStep(0.25f);
        return;
    }
    AddFaceStep(attacker, target, 0);
    AddDestructionStep(0.25f);
    std::int32_t landed = 0;
    for (const HitRecord& record : hitRecords)
        landed += record.hits;
    // Sets the log style of the single hits: 1 with several targets, swings or landed hits, 0 for
    // a lone blow.
    const bool multi = targetCount > 1 || strikeCount > 1 || landed > 1;
    for (const HitRecord& record : hitRecords) {
        if (record.results.empty())
            continue;
        IGameObj* object = record.object;
        // A negative firstTime means that nothing landed on this target: it is interrupted at the
        // start, and neither turns nor gets a damage step.
        if (record.firstTime < 0) {
            AddInterruptStep(object, 0);
        } else {
            AddInterruptStep(object, record.firstTime);
            const std::int32_t dx = object->cell.x - attacker->cell.x, dy = object->cell.y - attacker->cell.y;
            const std::int32_t squared = dx * dx + dy * dy;
            // Squared distances 1 and 2 are the eight neighbouring cells: (1, 0) gives 1, (1, 1)
            // gives 2, but (2, 0) gives 4. A target further off is not turned toward the attacker.
            if (squared == 1 || squared == 2)
                AddFaceStep(object, attacker, record.firstTime);
            if (CActor* actor = StrikeAttackAsActor(object); actor && record.visible)
                AddDamageStep(actor, record.firstTime);
        }
        for (const DamageResult& result : record.results) {
            // Visibility governs effects and sounds alone; the apply step below is added for
            // unseen actors too, or their damage would be lost.
            if (record.visible) {
                if (result.hit)
                    AddHitEffects(object, result.critical != 0, result.time, 2);
                else
                    AddSoundStep(result.time);
            }
            if (StrikeAttackAsActor(object)) {
                // Misses are handed on as well; ApplyHit and the log look at result.hit for
                // themselves.
                AddApplyStep(object, result, result.time);
                if (result.hit)
                    AddHitLog(attacker, object, result, multi, result.time);
            }
        }
    }
    for (const StrikeRecord& swing : strikeRecords)
        AddAttackAnimSteps(attacker, !noRush, attackMotion, attackSe, swing.start);
    // The summary and the weapon orbs wait for the end of the last swing, since
    // ApplyWeaponOrbsAfterHit judges victims by the HP that the apply steps leave them.
    const float end = strikeRecords.empty() ? 0.0f : strikeRecords.back().end;
    AddTotalDamageLogSteps(end);
    AddAverageDamageLogStep(end);
    AddWeaponOrbStep(end);
}

// The counterpart of PresentAnimated without times: destruction first, then the hits in record
// order, then the summary lines, then the weapon orbs. Rules such as multi and the neighbour test
// are written out in both methods and have to be changed together.
void CStrikeAttack::ApplyUnseen()
{
    if (!attacker)
        return;
    FaceTarget(attacker, target, true);
    ApplyDestructionOrb();
    std::int32_t landed = 0;
    for (const HitRecord& record : hitRecords)
        landed += record.hits;
    const bool multi = targetCount > 1 || strikeCount > 1 || landed > 1;
    for (const HitRecord& record : hitRecords) {
        if (record.results.empty())
            continue;
        IGameObj* object = record.object;
        if (StrikeAttackAsActor(object))
            InterruptLeader(object);
        const std::int32_t dx = object->cell.x - attacker->cell.x, dy = object->cell.y - attacker->cell.y;
        if (dx * dx + dy * dy == 1 || dx * dx + dy * dy == 2)
            FaceTarget(object, attacker);
        for (const DamageResult& result : record.results) {
            // Landforms already took their blow in Execute, so their results need nothing more
            // here.
            if (!StrikeAttackAsActor(object))
                break;
            ApplyHit(object, result);
            if (result.hit)
                LogHit(attacker, object, result, multi);
        }
    }
    LogTotalDamage();
    LogAverageDamage();
    ApplyWeaponOrbsAfterHit();
}

// An empty text means there is nothing to log, and LogHit and AddHitLog both test for it. A hit
// with a loss of 0 therefore stays silent, unless its kind is kDeathKind, which is tested first.
std::string CStrikeAttack::HitText(CActor* attacker_, IGameObj* target_, const DamageResult& result)
{
    if (result.request.damageKind == kDeathKind)
        return StrikeAttackFormat("%s は %s を、死にいざなった！", StrikeAttackNameOf(attacker_), StrikeAttackNameOf(target_), 0);
    if (result.request.stat == 1 && result.lost >= 1)
        return StrikeAttackFormat("%sは%sに%dのダメージをあたえた。", StrikeAttackNameOf(attacker_), StrikeAttackNameOf(target_), result.lost);
    return {};
}

void CStrikeAttack::LogHit(CActor* attacker_, IGameObj* target_, const DamageResult& result, bool multi)
{
    const std::string text = HitText(attacker_, target_, result);
    if (!text.empty())
        Log(attacker_, text, multi ? 1 : 0);
}

void CStrikeAttack::AddHitLog(CActor* attacker_, IGameObj* target_, const DamageResult& result, bool multi, float time)
{
    std::string text = HitText(attacker_, target_, result);
    if (!text.empty())
        AddLogMessage(std::move(text), time, multi ? 1 : 0);
}

namespace {

// Feeds both the immediate and the timed log. A line needs a move with several swings or repeats
// and more than one landed hit on that actor: losses of 12 and 15 are reported as 27, while a
// single hit already has its own line.
std::vector<std::string> TotalLines(const CStrikeAttack& strike, CActor* attacker,
                                    const std::vector<CStrikeAttack::HitRecord>& records)
{
    std::vector<std::string> lines;
    if (strike.strikeCount <= 1 && strike.repeatCount <= 1)
        return lines;
    for (const CStrikeAttack::HitRecord& record : records) {
        if (record.object && record.object->GetGameObjType() == kGameObjActor && !record.results.empty() &&
            record.hits > 1)
            lines.push_back(StrikeAttackFormat("%sは%sに合計%dのダメージをあたえた。", StrikeAttackNameOf(attacker), StrikeAttackNameOf(record.object),
                                   record.total));
    }
    return lines;
}

// The minimum of two records also keeps the callers' division from dividing by zero, as
// targetCount is the size of the same list. Landforms count toward the two, but at least one
// record must be an actor.
bool WantsAverage(const std::vector<CStrikeAttack::HitRecord>& records)
{
    if (records.size() < 2)
        return false;
    return std::any_of(records.begin(), records.end(), [](const CStrikeAttack::HitRecord& record) {
        return record.object && record.object->GetGameObjType() == kGameObjActor;
    });
}

std::string StrikeAttackAverageLine(std::int32_t average)
{
    char text[128];
    std::snprintf(text, sizeof text, "平均%dのダメージをあたえた。", average);
    return text;
}

} // namespace

void CStrikeAttack::LogTotalDamage()
{
    for (const std::string& line : TotalLines(*this, attacker, hitRecords))
        Log(attacker, line, 0);
}

void CStrikeAttack::LogAverageDamage()
{
    if (WantsAverage(hitRecords))
        Log(attacker, StrikeAttackAverageLine(totalDamage / targetCount), 0);
}

void CStrikeAttack::AddTotalDamageLogSteps(float time)
{
    for (std::string& line : TotalLines(*this, attacker, hitRecords))
        AddLogMessage(std::move(line), time, 0);
}

void CStrikeAttack::AddAverageDamageLogStep(float time)
{
    if (WantsAverage(hitRecords))
        AddLogMessage(StrikeAttackAverageLine(totalDamage / targetCount), time, 0);
}

// A critical adds a camera shake and switches to the second hitFx entry; without a random source
// it shakes four times.
void CStrikeAttack::AddHitEffects(IGameObj* object, bool critical, float time, std::int32_t effectMode)
{
    if (!commands || !attacker)
        return;
    const ActorRunContext* run = attacker->run;
    if (critical) {
        const std::int32_t shakes = run && run->random ? run->random->NextIntRange(4, 5) : 4;
        commands->AddCommand(new CCmdShakeCamera(run ? run->camera : nullptr, 80.0f, 0.36f, shakes, time));
    }
    AddHitEffect(object, hitFx[critical ? 1 : 0], time, effectMode);
}

void CStrikeAttack::AddHitEffect(IGameObj* object, const HitFx& spec, float time, std::int32_t effectMode)
{
    if (!commands || !attacker)
        return;
    const ActorRunContext* run = attacker->run;
    if (CEffect* effect = attacker->Manager().CreateEffect(spec.effectId)) {
        effect->SetCell(object->cell.x, object->cell.y);
        effect->SetCentre(spec.offsetX, spec.offsetY);
        effect->SetPosition(static_cast<float>(object->cell.x) * 100.0f + spec.offsetX,
                            static_cast<float>(object->cell.y) * 100.0f + spec.offsetY);
        effect->SetScale(spec.scale, spec.scale);
        if (spec.colour != -1) { // bytes blue, green, red
            // Shifts by 0, 8 and 16 bits: colour 0x112233 gives tint 0x33, 0x22, 0x11.
            for (std::size_t i = 0; i < 3; ++i)
                effect->tint[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(spec.colour) >> (8 * i));
        }
        effect->blendMode = effectMode;
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, time));
    }
    // Added whether or not the effect could be created.
    commands->AddCommand(new CCmdPlaySE(run ? run->sound : nullptr, spec.seId, time));
}

// The result is copied into the call, because the records may have been cleared by the time it
// fires.
void CStrikeAttack::AddApplyStep(IGameObj* object, const DamageResult& result, float time)
{
    if (!commands || !map)
        return;
    // The move may be rebuilt before the step runs: then the hit lands without what the move adds.
    auto* call = new ObjectCall(GameObjHandle(&map->Host(), object), {}, [self = MethodHandle(*this), result](IGameObj* a, IGameObj*) {
        // A null object ends in no action on either branch. In the fallback the victim takes the
        // result directly, so the attacker neither heals nor learns from it.
        if (auto* strike = self.As<CStrikeAttack>(); strike && a)
            strike->ApplyHit(a, result);
        else if (CActor* actor = StrikeAttackAsActor(a))
            actor->ApplyHitResult(result);
    });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

// Passes no objects along: the hit records are read when the call fires, and if the move is gone
// by then nothing happens.
void CStrikeAttack::AddWeaponOrbStep(float time)
{
    if (!commands)
        return;
    auto* call = new ObjectCall({}, {}, [self = MethodHandle(*this)](IGameObj*, IGameObj*) {
        if (auto* strike = self.As<CStrikeAttack>())
            strike->ApplyWeaponOrbsAfterHit();
    });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

// PresentAnimated asks for 0.25, the moment when the first swing's blow lands.
void CStrikeAttack::AddDestructionStep(float time)
{
    if (!commands)
        return;
    auto* call = new ObjectCall({}, {}, [self = MethodHandle(*this)](IGameObj*, IGameObj*) {
        if (auto* strike = self.As<CStrikeAttack>())
            strike->ApplyDestructionOrb();
    });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

void CStrikeAttack::ApplyHit(IGameObj* object, const DamageResult& result)
{
    if (!StrikeAttackAsActor(object))
        return;
    if (result.hit) {
        // Has to precede ApplyHitResult, because the heal is capped by the HP the victim has
        // before this loss.
        HealOnHit(object, result);
        if (attacker && attacker->CountOrb(OrbType::Weather, OrbType::kWeapon) > 0)
            LearnRaceAbility(object);
    }
    if (CActor* actor = StrikeAttackAsActor(object))
        actor->ApplyHitResult(result);
}

// Adds up a flat amount per Sadist orb, a share of the damage and the portions gained through
// TakeInFire, then heals the attacker once and logs it. A sum below 1 does neither.
void CStrikeAttack::HealOnHit(IGameObj* object, const DamageResult& result)
{
    CActor* victim = StrikeAttackAsActor(object);
    if (!attacker || !victim)
        return;
    std::int32_t heal = attacker->CountOrb(OrbType::Sadist, OrbType::kWeapon);
    // Damage beyond the victim's HP does not count: a loss of 50 against 20 HP is taken as 20,
    // which at a bonus of 0.1 heals 2.
    const float taken = static_cast<float>(std::min<std::int32_t>(result.lost, victim->status.hp));
    heal += Damage::Round(taken * attacker->OrbBonus(OrbType::Healing, 0.1f, 0.05f, OrbType::kWeapon));
    if (attacker->CountOrb(OrbType::TakeInFire) > 0 && map) {
        std::int32_t consumed = 0;
        IFloorMapHost& host = map->Host();
        CCell* here = map->GetCell(attacker->cell.x, attacker->cell.y);
        // The neighbours are searched only if the attacker's cell carries kNextToFire, so fires
        // beside a cell without that flag are not consumed.
        if (here && (here->Flags & CCell::kNextToFire)) {
            for (CCell* around : here->Neighbours) {
                IGameObj* landform = around ? around->Occupant(kGameObjLandform) : nullptr;
                if (landform && host.LandformKind(landform) == kFireLandform) {
                    map->RemoveLandform(landform);
                    ++consumed;
                }
            }
        }
        if (here && here->Occupant(kGameObjLandform)) {
            Consume(*map, here->Occupant(kGameObjLandform));
            ++consumed;
        }
        // A victim of this type counts as one more portion and pays for it with a point of
        // strength, again on each landed hit.
        if (victim->status.type == kMokou) {
            victim->SetStrength(victim->GetStrength() - 1);
            ++consumed;
        }
        // A portion is worth 5% of maximum HP: three of them at 200 HP give 3 * 0.05 * 200 = 30.
        heal += Damage::Round(static_cast<float>(consumed) * 0.05f * static_cast<float>(attacker->status.GetMaxHp()));
    }
    if (heal < 1)
        return;
    DamageResult healing;
    // The attacker is both source and target, so the heal takes the same ApplyHitResult route as
    // damage, with gained filled in instead of lost.
    healing.source = attacker;
    healing.target = attacker;
    healing.hit = 1;
    healing.gained = heal;
    healing.request.stat = 1;
    healing.request.gained = heal;
    healing.request.damageKind = 2;
    attacker->ApplyHitResult(healing);
    char text[128];
    std::snprintf(text, sizeof text, "%sは、ＨＰが%d回復した！", StrikeAttackNameOf(attacker), heal);
    Log(attacker, text, 0);
}

// Gives the weapon one ability, picked at random among the victim's race bits that the weapon does
// not cover yet. With no such bit, or no random source, the weapon stays as it was.
void CStrikeAttack::LearnRaceAbility(IGameObj* object)
{
    CActor* victim = StrikeAttackAsActor(object);
    IActorItemHost* items = StrikeAttackItems(attacker);
    // items is null whenever attacker is, so testing it first guards the GetWeapon call.
    if (!victim || !items || !attacker->GetWeapon())
        return;
    IItemImpl* weapon = attacker->GetWeapon();
    std::vector<std::int32_t> abilities = items->Abilities(weapon);
    std::uint32_t covered = 0;
    // Maps ability numbers to race bits with a gap at bit 8: 0 to 6 become bits 1 to 7, and 7 to
    // 15 become bits 9 to 17. Ability 3 covers bit 4, ability 7 covers bit 9, and other numbers
    // cover nothing.
    for (std::int32_t ability : abilities) {
        if (ability >= 0 && ability <= 6)
            covered |= 1u << (ability + 1);
        else if (ability >= 7 && ability <= 15)
            covered |= 1u << (ability + 2);
    }
    std::vector<std::int32_t> candidates;
    for (std::int32_t bit = 1; bit <= 17; ++bit) {
        if (bit == 8 || !((victim->status.raceBits >> bit) & 1U) || (covered >> bit) & 1U)
            continue;
        candidates.push_back(OrbType::RaceOrbIndex(bit));
    }
    if (candidates.empty() || !attacker->run || !attacker->run->random)
        return;
    const std::int32_t pick =
        attacker->run->random->NextIntRange(0, static_cast<std::int32_t>(candidates.size()) - 1);
    // The ability at the front makes room, so a weapon with four still has four afterwards.
    if (abilities.size() >= 4)
        abilities.erase(abilities.begin());
    abilities.push_back(candidates[static_cast<std::size_t>(pick)]);
    items->SetAbilities(weapon, abilities);
}

// Meant to run after the hits have been applied, since it reads the victims' remaining HP. A
// victim whose death is queued here gets nothing further; the others are blown away or play a
// motion, and may drop an item if they were hit.
void CStrikeAttack::ApplyWeaponOrbsAfterHit()
{
    if (!attacker || !attacker->run)
        return;
    const ActorRunContext& run = *attacker->run;
    Kavra::Random::IKavraRandomGenerator* random = run.random;
    // Scaled for a roll out of 10000, which keeps hundredths of a percent: a bonus of 1.25 becomes
    // 125, or 1.25%. The snatch chance below is rolled out of 100, in whole percents.
    const auto lost = static_cast<std::int32_t>(attacker->OrbBonus(OrbType::Lost, 1, 0.25f, OrbType::kWeapon) * 100.0f);
    const auto snatch = static_cast<std::int32_t>(attacker->OrbBonus(OrbType::Snatcher, 5, 5, OrbType::kAll));
    bool blowOut = false;
    if (attacker->CountOrb(OrbType::BlowOut, OrbType::kWeapon) > 0 && random) {
        // One roll decides for the whole move, not for each victim. Two orbs give a chance of 10,
        // which the rolls 1 to 10 meet.
        const std::int32_t chance = 5 * attacker->ItemOrbCount(OrbType::BlowOut, attacker->GetWeapon()) +
                                    5 * attacker->FixedOrbCount(OrbType::BlowOut, attacker->GetWeapon());
        blowOut = chance >= random->NextIntRange(1, 100);
    }
    std::vector<IGameObj*> blown;
    for (HitRecord& record : hitRecords) {
        CActor* victim = StrikeAttackAsActor(record.object);
        if (!victim)
            continue;
        if (victim->status.hp == 0) {
            QueueDeath(record, *victim);
            continue;
        }
        // The rolls are drawn whatever the weapon holds: without the ability the chance is 0.
        const bool fatal = record.hits > 0 && !StrikeAttackIsExtraBoss(victim) && random &&
                           random->NextIntRange(1, 100) <=
                               static_cast<std::int32_t>(attacker->OrbBonus(OrbType::Fatal, 2, 1, OrbType::kWeapon));
        // This death is queued while the victim still has HP. A bonus of 2 means that rolls 1 and
        // 2 out of 100 succeed.
        if (fatal) {
            Log(attacker, StrikeAttackFormat("%s は %s を、死にいざなった！", StrikeAttackNameOf(attacker), StrikeAttackNameOf(victim), 0), 0);
            QueueDeath(record, *victim);
            continue;
        }
        // Being targeted is enough, as a missed result also counts. Victims are gathered here and
        // blown away after the loop, so an item dropped below lands on the cell where the victim
        // was struck.
        if (blowOut && !record.results.empty() && !StrikeAttackIsExtraBoss(victim))
            blown.push_back(victim);
        else
            victim->PlayMotion(victim->GetFacing());
        if (record.hits > 0 && random && run.items) {
            // The second roll is drawn only if the first fails, so the number of random draws
            // depends on the outcome.
            const bool drops = static_cast<std::int32_t>(random->Next() % 10000) < lost ||
                               static_cast<std::int32_t>(random->Next() % 100) < snatch;
            if (drops) {
                const bool unique = random->Next() % 100 < 10;
                if (IItemImpl* item = run.items->PickDrop(*victim, unique); item && run.actions)
                    run.actions->dropItem(victim->cell, item, 0.0f);
            }
        }
    }
    if (!blown.empty() && run.actions)
        run.actions->blowOut(attacker, attacker->cell, blown);
}

// Queues at most one death per record, even if the orb pass runs again. The flag is set once a
// turn loop is known to exist, so a call without one leaves the record open.
void CStrikeAttack::QueueDeath(HitRecord& record, CActor& victim)
{
    ITurnHooks* turns = attacker && attacker->run ? attacker->run->turns : nullptr;
    if (record.deathQueued || !turns)
        return;
    record.deathQueued = true;
    DeadInfo death;
    death.victim = &victim;
    death.killer = attacker;
    death.visible = record.visible ? 1 : 0;
    death.causeKind = hitKind;
    death.causeId = GetTypeId();
    turns->AddDeadInfo(death);
}

// Works on the single cell the attacker faces. Breaking things there needs the Destruction orb,
// but the trap check at the end runs for the player with or without it.
void CStrikeAttack::ApplyDestructionOrb()
{
    if (!attacker || !map)
        return;
    const CCell* here = map->GetCell(attacker->cell.x, attacker->cell.y);
    CCell* front = here ? here->Neighbours[static_cast<std::size_t>(attacker->GetFacing())] : nullptr;
    if (!front)
        return;
    IActorItemHost* items = StrikeAttackItems(attacker);
    if (attacker->CountOrb(OrbType::Destruction, OrbType::kWeapon) > 0) {
        // Walls give way for even facings, which lie quarter turns apart; for the odd ones between
        // them the wall stays.
        if (front->Type == eCellType::Wall && attacker->GetFacing() % 2 == 0) {
            map->DigCell(front); // the tile is rebuilt with the cell, or the wall stays drawn
            map->Host().RestartSound(kWallBreakSe);
        }
        if (IGameObj* item = front->Occupant(kGameObjItem))
            map->DestroyItem(item);
        if (IGameObj* landform = front->Occupant(kGameObjLandform))
            Consume(*map, landform);
    }
    if (attacker->status.category == kActorPlayer && items) {
        // Looked up afresh, because the branch above may just have destroyed the item.
        IGameObj* lying = front->Occupant(kGameObjItem);
        if (lying && items->FloorItemCategory(lying) == kItemTrap)
            items->RevealTrap(items->FloorItemOf(lying));
    }
}

// power and criticalChance are written after InitForSkill, so that the move's own values are the
// ones that stand.
DamageContext CStrikeAttack::SwingContext(IGameObj* object)
{
    DamageContext ctx;
    ctx.InitForSkill(attacker, object, this);
    ctx.power = power;
    ctx.criticalChance = criticalChance;
    return ctx;
}

DamageRequest CStrikeAttack::SwingRequest(IGameObj* object) const
{
    DamageRequest request = HitRequest(attacker, object);
    request.reaction = reaction;
    return request;
}

// Keeps the first landing time, on which PresentAnimated places the interrupt, turn and damage
// steps. It also raises maxFx to the longest effect in the swing, which Execute allows for before
// starting the next one.
void CStrikeAttack::CountLandedHit(HitRecord& record, const DamageResult& result, float& maxFx)
{
    ++record.hits;
    if (record.firstTime < 0)
        record.firstTime = result.time;
    record.total += result.lost;
    totalDamage += result.lost;
    maxFx = std::max(maxFx, EffectRecord::PlaySeconds(hitFx[result.critical ? 1 : 0].effectId));
}
