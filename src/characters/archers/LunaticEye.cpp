/*
 * Strikes the actors who face the user along a straight line with a condition, deciding first and
 * showing later. Execute turns the user, gathers the onlookers through CollectTargets and stores
 * the results that still hit in kept_. Present then takes the animated or the immediate path, and
 * both read kept_ without deciding anything again, so Execute has to run before it. AddResultStep
 * makes one result take effect, and AddLogSteps words them all together so that several alike can
 * share a group line.
 */
#include "characters/archers/LunaticEye.h"

#include "characters/CharacterKit.h"
#include "characters/RankTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <cmath>

namespace {

// Rank06 and Boss keep the lowest ranks' Confusion.
constexpr RankTable<std::int32_t> kRankCondition{Confusion, Confusion, Confusion,  Melancholic,
                                                 Berserk,   Confusion, Confusion};
constexpr std::int32_t kLunaticEyeConditionDamageKind = 6;
constexpr std::int32_t kLunaticEyeCastEffect = 71;
constexpr std::int32_t kEyeEffect = 74;
constexpr std::int32_t kGlareRow = 25;
constexpr std::int32_t kGlareSe = 155;
constexpr float kLunaticEyeCastTime = 0.25f;
constexpr float kGlareTime = 4.0f / 15.0f;
constexpr float kIdleDelay = 0.25f;
constexpr std::uint8_t kLunaticEyeQuiet = 1;
const char* const kLunaticEyeCastLine = "%sは、狂気の瞳を発動した！";
const char* const kLunaticEyeReflectedLine = "呪詛返しが発動した！";
const char* const kLunaticEyeDamageLine = "%sは%sに%dのダメージをあたえた。";
const char* const kLunaticEyeConfusedLine = "%sは、混乱した！";
const char* const kMaddenedLine = "%sは、狂気にあてられた！";
const char* const kAllMaddened = "みんな、狂気にあてられた！";
const char* const kAllConfused = "みんな、混乱した！";

// The group lines of the rank conditions beyond Confusion.
const char* GroupLine(std::int32_t condition)
{
    // Confusion gets null here because AddLogSteps writes its group line itself, from a count of
    // its own.
    switch (condition) {
    case Melancholic: return "みんな、やる気がなくなった！";
    case Berserk: return "みんな、正気をうしなった！";
    default: return nullptr;
    }
}

std::int32_t Facing(std::int32_t dx, std::int32_t dy)
{
    return VectorToDirection(static_cast<float>(dx), static_cast<float>(dy));
}

} // namespace

LunaticEye::LunaticEye(CDungeonMap* map_, std::int32_t rank)
    : CSkillAttack(map_), rankIndex_(rank), rankCondition_(kRankCondition.At(rank))
{
}

bool LunaticEye::Execute()
{
    if (!attacker)
        return false;
    // The turn comes before CollectTargets, which walks along the user's facing; the other way
    // round, the old direction would be searched. Without a target the present facing is kept.
    if (target)
        attacker->SetFacing(Facing(target->cell.x - attacker->cell.x, target->cell.y - attacker->cell.y));
    CollectTargets();
    kept_.clear();
    // Half a turn is four of the eight directions: a user facing 6 needs onlookers facing (6 + 4)
    // % 8 = 2.
    const std::int32_t facingBack = (attacker->GetFacing() + 4) % 8;
    for (IGameObj* object : extraTargets) {
        const CActor* onlooker = CharacterKit::AsActor(object);
        // The facing is compared again just before each hit, so an onlooker that no longer looks
        // back by then is passed over.
        if (!onlooker || onlooker->GetFacing() != facingBack)
            continue;
        const float dx = static_cast<float>(object->cell.x - attacker->cell.x);
        const float dy = static_cast<float>(object->cell.y - attacker->cell.y);
        // The straight distance is cut to a whole number, so three cells along a diagonal, 4.24,
        // count as 4.
        const auto distance = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
        DamageRequest request;
        request.source = attacker;
        request.target = object;
        request.hitKind = -1;
        request.damageKind = kLunaticEyeConditionDamageKind;
        request.stat = 0;
        // At rank 5 an onlooker at distance 4 gets Hypnotic and one at 5 gets the rank's
        // condition. At rank 1 nobody gets Hypnotic, since the search starts at the neighbouring
        // cell, at distance 1.
        request.conditionKind = distance < rankIndex_ ? static_cast<std::int32_t>(Hypnotic) : rankCondition_;
        request.turns = -1;
        // Never rolled: the eyes always meet; the onlooker's own defences may still refuse.
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
        object->ReceiveHit(result, request);
        // A refused result is dropped here, so it gets neither a line nor an eye effect later.
        // Nothing is inflicted yet: the kept conditions wait for AddResultStep.
        if (result.hit)
            kept_.push_back(result);
    }
    return true;
}

void LunaticEye::CollectTargets()
{
    // Cleared before the checks, so a missing attacker or map leaves an empty list and not the
    // targets of an earlier use.
    extraTargets.clear();
    if (!attacker || !map)
        return;
    const std::size_t facing = static_cast<std::size_t>(attacker->GetFacing());
    const std::int32_t facingBack = (attacker->GetFacing() + 4) % 8;
    const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
    // The walk starts one cell ahead of the user and ends at a wall or where there is no
    // neighbour. Actors do not stop it, so several on the same line can be collected.
    for (cell = cell ? cell->Neighbours[facing] : nullptr; cell; cell = cell->Neighbours[facing]) {
        if (cell->Type == eCellType::Wall || cell->Type == eCellType::HardWall)
            break;
        CActor* actor = CharacterKit::AsActor(cell->Occupant(kGameObjActor));
        // A fallen actor (0 HP, its death still to be played) does not look on: it would take
        // a condition and lines it could never act under.
        if (actor && actor->status.hp > 0 && actor->GetFacing() == facingBack)
            extraTargets.push_back(actor);
    }
}

void LunaticEye::Present()
{
    const bool shown = visible;
    Log(CharacterKit::Line(kLunaticEyeCastLine, attacker), 0.0f, shown, false);
    if (shown)
        AddFaceStep(attacker, target, 0.0f);
    else
        FaceTarget(attacker, target, true);
    if (shown)
        PresentAnimated();
    else
        ApplyEffect();
}

void LunaticEye::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    AppendHitEffect(attacker, commands, kLunaticEyeCastEffect, kLunaticEyeCastTime);
    AddAttackAnimSteps(attacker, false, kGlareRow, kGlareSe, kGlareTime);
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kGlareSe, kGlareTime));
    // The results wait for the glare motion to finish: it starts at 4/15 of a second and lasts as
    // long as its row does.
    const float end = kGlareTime + attacker->GetMotionDuration(kGlareRow);
    CGameObjManager& manager = attacker->Manager();
    for (const DamageResult& result : kept_) {
        IGameObj* onlooker = result.request.target;
        if (!onlooker)
            continue;
        // Only the eye effect depends on the tile being visible; the result, interrupt and damage
        // steps below are added for hidden onlookers too.
        if (map && map->IsTileVisible(attacker, onlooker->cell)) {
            if (CEffect* eye = manager.CreateEffect(kEyeEffect)) {
                eye->SetCell(onlooker->cell.x, onlooker->cell.y);
                eye->SetCentre(50, 30);
                // A cell is 100 units wide, so cell (4, 7) puts the eye at (450, 730), halfway
                // across and 30 below the upper edge.
                eye->SetPosition(static_cast<float>(onlooker->cell.x) * 100 + 50,
                                 static_cast<float>(onlooker->cell.y) * 100 + 30);
                eye->SetScale(2.0f, 2.0f);
                commands->AddCommand(new CCmdPlayOneShotEffect(eye, kGlareTime));
            }
        }
        if (!result.hit)
            continue;
        AddResultStep(result, end, true);
        AddInterruptStep(onlooker, end);
        if (CActor* actor = CharacterKit::AsActor(onlooker))
            AddDamageStep(actor, end);
    }
    AddLogSteps(end, true);
    // The return to idle comes a quarter of a second after the results, which leaves the damage
    // motion time to show.
    AddIdleSteps(end + kIdleDelay);
}

void LunaticEye::ApplyEffect()
{
    for (const DamageResult& result : kept_)
        if (result.hit)
            AddResultStep(result, 0.0f, false);
    AddLogSteps(0.0f, false);
}

void LunaticEye::AddResultStep(const DamageResult& result, float time, bool shown)
{
    if (result.flags & DamageResult::kRedirected)
        Log(kLunaticEyeReflectedLine, time, shown, false);
    // A redirected result names its new bearer in target; when that is null, the onlooker of the
    // request bears it.
    IGameObj* affected = result.target ? result.target : result.request.target;
    if (result.flags & DamageResult::kConverted) {
        CActor* victim = CharacterKit::AsActor(affected);
        // Decided before the hit is applied, from the HP the victim has now: 12 lost against 12 HP
        // is deadly, 11 is not. On the shown path this is the HP at the time the steps are built,
        // not when they play.
        const bool deadly = victim && result.lost >= victim->status.hp;
        DeadInfo death;
        death.victim = victim;
        death.killer = attacker;
        death.time = 0.0f;
        death.visible = result.visible;
        death.causeKind = 1;
        death.causeId = result.attackTypeId;
        death.givesExperience = 1;
        if (shown) {
            CAttackMethod::AddResultStep(affected, result, time);
            if (deadly)
                AppendSkillCallback(death, time);
        } else if (victim) {
            // The damage goes in before the death is queued, the same order in which the shown
            // path adds its two steps.
            victim->ApplyHitResult(result);
            if (deadly)
                QueueDeath(death);
        }
        return;
    }
    const std::int32_t condition = result.conditionKind;
    const std::int32_t turns = result.turns;
    // Condition and turns are captured by value because the shown path runs this later, when the
    // reference to the result may no longer be valid.
    const auto inflict = [condition, turns](IGameObj* object, IGameObj*) {
        if (CActor* actor = CharacterKit::AsActor(object))
            actor->AddCondition(condition, turns);
    };
    if (!shown) {
        inflict(affected, nullptr);
        return;
    }
    // The step holds a handle made from the map's host, and the body works on the object it is
    // handed when it runs, not on the pointer known now.
    if (commands && map)
        commands->AddCommand(new CCmdCallFunction(new ObjectCall(GameObjHandle(&map->Host(), affected), {}, inflict), time));
}

void LunaticEye::Log(const std::string& line, float time, bool shown, bool quiet)
{
    if (line.empty())
        return;
    if (shown)
        AddLogMessage(line, time, quiet ? kLunaticEyeQuiet : 0);
    else
        TimedSteps::LogNow(attacker, line, quiet ? kLunaticEyeQuiet : 0);
}

void LunaticEye::AddLogSteps(float time, bool shown)
{
    // Counted in a pass of their own, since each single line must already know whether a group
    // line follows. Two confused and one hypnotised onlooker give two quiet lines, one normal line
    // and then the group line for confusion.
    std::int32_t confused = 0, ranked = 0, maddened = 0;
    for (const DamageResult& result : kept_) {
        if (!result.hit)
            continue;
        if (result.conditionKind == Confusion)
            ++confused;
        else if (result.conditionKind == Berserk || result.conditionKind == Melancholic)
            ++ranked;
        else if (result.conditionKind == Hypnotic)
            ++maddened;
    }
    for (const DamageResult& result : kept_) {
        IGameObj* onlooker = result.request.target;
        // A result turned into damage carries no condition, so it has to be caught before the
        // comparisons by kind; it is never quiet and joins no group.
        if (result.conditionKind == -1 && (result.flags & DamageResult::kConverted))
            Log(CharacterKit::Line(kLunaticEyeDamageLine, attacker, onlooker, result.lost), time, shown, false);
        else if (result.conditionKind == Confusion)
            Log(CharacterKit::Line(kLunaticEyeConfusedLine, onlooker), time, shown, confused > 1);
        else if (result.conditionKind == Hypnotic)
            Log(CharacterKit::Line(kMaddenedLine, onlooker), time, shown, maddened > 1);
        else if (result.conditionKind == rankCondition_ && ConditionInflictMessages[static_cast<std::size_t>(rankCondition_)])
            Log(CharacterKit::Line(ConditionInflictMessages[static_cast<std::size_t>(rankCondition_)], onlooker), time,
                shown, ranked > 1);
    }
    if (maddened > 1)
        Log(kAllMaddened, time, shown, false);
    if (confused > 1)
        Log(kAllConfused, time, shown, false);
    // GroupLine returns null for a condition without a group text, and then no summary is written.
    if (ranked > 1)
        if (const char* group = GroupLine(rankCondition_))
            Log(group, time, shown, false);
}

void LunaticEye::AddIdleSteps(float time)
{
    if (!commands)
        return;
    for (const DamageResult& result : kept_)
        if (result.hit && result.request.target)
            commands->AddCommand(new CCmdIdleAnim(result.request.target, time));
}
