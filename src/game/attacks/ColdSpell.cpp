/*
 * Slows the actors near the caster in two stages. Execute gathers the targets, sends each a Slow
 * request and keeps the results that landed in results_. The presentation then works from results_
 * alone: the animated path queues a timed call that adds the condition, the unseen path adds it on
 * the spot, and both write their lines through Line. Begin must run before each Execute, because
 * nothing else empties results_.
 */
#include "game/attacks/ColdSpell.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <cstdio>

namespace {

constexpr std::int32_t kCirno = 5;
constexpr std::int32_t kColdSpellLetty = 25;
// Damage::CalcDamage has no case for kind 6 and returns 0 for it.
constexpr std::int32_t kColdSpellConditionDamageKind = 6;
constexpr std::int32_t kColdSpellCastEffect = 72;
constexpr std::int32_t kColdSpellCallMotion = 12;
constexpr std::int32_t kWaveSound = 106;
constexpr std::int32_t kWaveEffect = 183;
constexpr float kWaveScale = 8.0f;
constexpr float kStepTime = 0.25f;
constexpr std::uint8_t kQuietStyle = 0x80; // the message window stores the line without popping up
const char* const kCallLine = "%sは、寒波を呼びよせた！";
const char* const kSlowLine = "%sは、鈍足になった！";
const char* const kAllSlowLine = "みんな、鈍足になった！";

std::string ColdSpellFormat(const char* format, const IGameObj* object)
{
    char text[256];
    // The format must hold exactly one %s. Text beyond 255 bytes is cut off, and a missing object
    // or name prints as an empty string.
    std::snprintf(text, sizeof text, format, object && object->GetName() ? object->GetName() : "");
    return text;
}

} // namespace

void ColdSpell::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CSkillAttack::Begin(attacker_, target_, commands_);
    targets_.clear();
    // Execute only appends to this list, so leftovers from an earlier cast would be slowed and
    // logged again.
    results_.clear();
}

void ColdSpell::CollectTargets()
{
    targets_.clear();
    extraTargets.clear();
    if (!attacker || !map)
        return;
    std::vector<IGameObj*> nearby;
    map->CollectNearbyActors(nearby, attacker);
    for (IGameObj* object : nearby) {
        // The cast below is valid only for objects of actor type, so anything else is dropped
        // first.
        if (object->GetGameObjType() != kGameObjActor)
            continue;
        auto* actor = static_cast<CActor*>(object);
        if (actor->status.type == kCirno || actor->status.type == kColdSpellLetty)
            continue;
        targets_.push_back(actor);
        // Kept in step with targets_, in the same order, so that the base class's list names the
        // same actors.
        extraTargets.push_back(actor);
    }
}

bool ColdSpell::Execute()
{
    CollectTargets();
    if (targets_.empty())
        return false;
    for (CActor* actor : targets_) {
        DamageRequest request = HitRequest(attacker, actor);
        request.damageKind = kColdSpellConditionDamageKind;
        request.stat = 0;
        request.conditionKind = Slow;
        request.turns = -1; // the condition's own length
        DamageResult result;
        // The hit starts out as landed and is tested again after ReceiveHit, so a result whose
        // flag was cleared there gets neither the condition nor a line.
        result.hit = 1;
        result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
        actor->ReceiveHit(result, request);
        if (result.hit)
            results_.push_back(result);
    }
    return true;
}

void ColdSpell::Present()
{
    if (!attacker)
        return;
    if (visible) {
        // Written only when shown. ApplyEffect writes the same line for the unseen case, so the
        // call is logged once either way.
        AddLogMessage(ColdSpellFormat(kCallLine, attacker), 0, 0);
        AppendHitEffect(attacker, commands, kColdSpellCastEffect, kStepTime);
    }
    CSkillAttack::Present();
}

void ColdSpell::Line(const std::string& text, std::uint8_t style)
{
    // AddLogMessage serves the shown presentation. Unseen, the line goes directly to the run's
    // message window, and it is dropped when there is no attacker, run or window.
    if (visible) {
        AddLogMessage(text, 0, style);
        return;
    }
    if (IMessageWindow* log = attacker && attacker->run ? attacker->run->messages : nullptr)
        log->AddMessage(text, style);
}

void ColdSpell::AddSlowStep(const DamageResult& result, float time)
{
    if (!commands)
        return;
    // Copied out because the call runs later, when the result referred to here may already be
    // gone.
    const std::int32_t kind = result.conditionKind;
    const std::int32_t turns = result.turns;
    // The target is passed as a handle rather than a raw pointer, and the callback checks presence
    // and type again when it fires. A negative condition kind means there is nothing to add.
    auto* call = new ObjectCall(GameObjHandle(map ? &map->Host() : nullptr, result.target), {},
                                [kind, turns](IGameObj* object, IGameObj*) {
                                    if (object && object->GetGameObjType() == kGameObjActor && kind >= 0)
                                        static_cast<CActor*>(object)->AddCondition(kind, turns);
                                });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

void ColdSpell::AddSlowLines()
{
    // With three results, three quiet lines are stored and the group line follows in the normal
    // style. A single result gets its own line in the normal style and no group line; with no
    // results nothing is written.
    const bool several = results_.size() > 1;
    for (const DamageResult& result : results_) {
        Line(ColdSpellFormat(kSlowLine, result.target), several ? kQuietStyle : 0);
        if (visible && commands)
            commands->AddCommand(new CCmdIdleAnim(result.target, 0));
    }
    if (several)
        Line(kAllSlowLine, 0);
}

void ColdSpell::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    for (const DamageResult& result : results_) {
        AddFaceStep(result.target, attacker, kStepTime);
        // AddDamageStep takes an actor, so a result whose target is missing or of another type
        // passes null.
        AddDamageStep(result.target && result.target->GetGameObjType() == kGameObjActor
                          ? static_cast<CActor*>(result.target)
                          : nullptr,
                      kStepTime);
        AddSlowStep(result, 0);
    }
    commands->AddCommand(new CCmdPlayAnim(attacker, kColdSpellCallMotion, true, 0));
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kWaveSound, 0));
    // The wave is drawn around the leader, wherever Letty stands.
    if (IGameObj* leader = map ? map->Leader : nullptr) {
        // The effect belongs to the caster's object manager, and the same manager is handed to the
        // play command below.
        CGameObjManager& objects = attacker->Manager();
        if (CEffect* wave = objects.CreateEffect(kWaveEffect)) {
            wave->SetCell(leader->cell.x, leader->cell.y);
            wave->SetCentre(50, 5);
            wave->SetScale(kWaveScale, kWaveScale);
            wave->SetPriority(kPriorityAboveSorted);
            wave->SetVisible(true);
            // World position is the cell index times the cell size plus the same 50 and 5 given to
            // SetCentre, so the wave's centre lands inside the leader's cell.
            wave->SetPosition(static_cast<float>(leader->cell.x) * CDungeonMap::kCellSize + 50,
                              static_cast<float>(leader->cell.y) * CDungeonMap::kCellSize + 5);
            // It follows itself: it stays where it was called up while the leader walks on.
            commands->AddCommand(new CCmdPlayEffect(&objects, wave, wave, false, 0));
        }
    }
    commands->AddCommand(new CCmdIdleAnim(attacker, 0));
    AddSlowLines();
}

void ColdSpell::ApplyEffect()
{
    // Unseen, the action's list is never played: everything happens here and now.
    if (!attacker)
        return;
    Line(ColdSpellFormat(kCallLine, attacker), 0);
    for (const DamageResult& result : results_) {
        FaceTarget(attacker, result.target, true);
        // The same guards as in the timed call of AddSlowStep; keep the two alike, or seen and
        // unseen casts would differ in outcome.
        if (result.target && result.target->GetGameObjType() == kGameObjActor && result.conditionKind >= 0)
            static_cast<CActor*>(result.target)->AddCondition(result.conditionKind, result.turns);
    }
    AddSlowLines();
}
