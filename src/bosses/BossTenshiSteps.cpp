/*
 * Gathers helpers for moves that decide first and play later. Strike takes effect at once and
 * returns the outcome, while the Add functions only schedule work on the move for a given time.
 * The follow and speak steps reach their object through a handle and copy their other values,
 * since they run after the function that made them has returned.
 */
#include "bosses/BossTenshiSteps.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IMapCameraView.h"
#include "game/actors/ActorSpeech.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"

namespace BossTenshiSteps {
namespace {

constexpr std::int32_t kSkillHitKind = 1;
constexpr std::int32_t kFixedDamageKind = 2;
constexpr std::int32_t kStatHp = 1;

// Does nothing without a controller or a map, the map being needed for the handle's host.
void AddCall(CSkillAttack& move, IGameObj* object, float time, ObjectCall::Body body)
{
    if (!move.commands || !move.map)
        return;
    auto* call = new ObjectCall(GameObjHandle(&move.map->Host(), object), {}, std::move(body));
    move.commands->AddCommand(new CCmdCallFunction(call, time));
}

} // namespace

DamageResult Strike(CActor& boss, CActor& victim, std::int32_t amount, std::int32_t typeId)
{
    DamageRequest request;
    request.source = &boss;
    request.target = &victim;
    request.hitKind = kSkillHitKind;
    request.damageKind = kFixedDamageKind;
    request.stat = kStatHp;
    request.lost = amount;
    DamageResult result;
    // Set before ReceiveHit, which gets the result as a hit with its type id and may change it.
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(typeId);
    victim.ReceiveHit(result, request);
    return result;
}

void AddFollowStep(CSkillAttack& move, IGameObj* object, float time)
{
    CDungeonMap* floor = move.map;
    // The camera view is asked for when the step runs, not when it is queued, and it is given the
    // followed object's id rather than a pointer.
    AddCall(move, object, time, [floor](IGameObj* followed, IGameObj*) {
        if (followed && floor && floor->GetCameraView())
            floor->GetCameraView()->SetFollowTarget(followed->GetId());
    });
}

void AddSpeakStep(CSkillAttack& move, std::int32_t voiceId, float time)
{
    AddCall(move, move.attacker, time, [voiceId](IGameObj* boss, IGameObj*) {
        if (CActor* actor = CharacterKit::AsActor(boss))
            SpeakVoice(*actor, voiceId);
    });
}

CEffect* CellEffect(CActor& user, std::int32_t effectId, GridPoint cell, FloatPoint centre, FloatPoint scale,
                    std::int32_t priority)
{
    CEffect* effect = HitSteps::CreateCellEffect(user.Manager(), effectId, cell, scale, centre);
    if (effect)
        effect->SetPriority(static_cast<eGameObjPriority>(priority));
    return effect;
}

void AddDamageLines(CSkillAttack& move, const std::vector<DamageResult>& results, float time)
{
    const bool several = results.size() >= 2;
    std::int32_t sum = 0;
    for (const DamageResult& result : results) {
        sum += result.lost;
        if (result.lost >= 1)
            move.AddLogMessage(CharacterKit::Line("%sは%sに%dのダメージをあたえた。", move.attacker, result.target,
                                                  result.lost),
                               time, several ? 1 : 0);
    }
    if (several) {
        // Targets that lost nothing count in the divisor, and the division rounds down: losses of
        // 10, 0 and 5 give two single lines and an average of 5, while 10 and 5 give 7.
        const auto average = static_cast<std::uint32_t>(sum) / static_cast<std::uint32_t>(results.size());
        move.AddLogMessage(TimedSteps::Format("平均%dのダメージをあたえた。", static_cast<std::int32_t>(average)), time, 0);
    }
}

} // namespace BossTenshiSteps
