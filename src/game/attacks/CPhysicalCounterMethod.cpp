/*
 * Carries out a counter-attack whose damage was fixed beforehand and shows or logs its outcome.
 * Execute sends the request to the target and keeps the answer in result_, which Present then
 * reads, so Execute must come first. Present either applies, logs and checks for death at once, or
 * queues the same three as timed steps behind the effect, motion and sound. In both cases the
 * result is applied before the death check, because that check reads the HP left over.
 */
#include "game/attacks/CPhysicalCounterMethod.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <cstdio>

namespace {

constexpr std::int32_t kPhysicalCounterMethodHitEffect = 81;
constexpr float kHitScale = 1.5f;
constexpr std::int32_t kPhysicalCounterMethodHitSe = 5;

// The type is tested before the cast, so null and objects that are not actors both come out as
// null.
CActor* PhysicalCounterMethodAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

const char* PhysicalCounterMethodNameOf(const IGameObj* object) { return object && object->GetName() ? object->GetName() : ""; }

} // namespace

// Starts from an empty result and target list, so nothing of an earlier use remains if the target
// is missing.
bool CPhysicalCounterMethod::Execute()
{
    extraTargets.clear();
    result_ = DamageResult{};
    if (!target)
        return false;
    if (!map && attacker)
        map = attacker->Manager().GetMap();
    extraTargets.push_back(target);
    DamageRequest request = HitRequest(attacker, target);
    request.reaction = reactionFlag;
    request.lost = fixedDamage;
    request.gained = 0;
    // Hit and critical are set before the target receives the result: nothing is rolled, the blow
    // counts as landed and is not critical.
    result_.hit = 1;
    result_.critical = 0;
    result_.attackTypeId = static_cast<std::int16_t>(typeId);
    result_.time = 0;
    target->ReceiveHit(result_, request);
    return true;
}

// Works on the list Execute fills, so before that, or without a target, the answer is false. The
// player counts as seen wherever he stands.
bool CPhysicalCounterMethod::IsVisibleToPlayer() const
{
    for (IGameObj* extra : extraTargets) {
        const CActor* actor = PhysicalCounterMethodAsActor(extra);
        if ((actor && actor->status.category == kActorPlayer) || (map && map->IsTileVisible(extra, extra->cell)))
            return true;
    }
    return false;
}

void CPhysicalCounterMethod::LogDamage(const DamageResult& result) const
{
    if (!result.hit || !attacker || !attacker->run || !attacker->run->messages)
        return;
    char text[256];
    // snprintf cuts the text to the buffer, so very long names shorten the line instead of
    // overrunning it.
    std::snprintf(text, sizeof text, "%sは%sに%dのダメージをあたえた。", PhysicalCounterMethodNameOf(attacker), PhysicalCounterMethodNameOf(result.target),
                  result.lost);
    attacker->run->messages->AddMessage(text, 0);
}

// Must run after the result has been applied. A result that names no actor is ignored.
void CPhysicalCounterMethod::CheckDeath(const DamageResult& result) const
{
    CActor* victim = PhysicalCounterMethodAsActor(result.target);
    if (!victim)
        return;
    // The result has been applied by now: the HP it left decides (subtracting the loss again
    // would kill a target left with HP to spare).
    if (victim->status.hp > 0) {
        victim->PlayMotion(victim->GetFacing());
        return;
    }
    if (!attacker || !attacker->run || !attacker->run->turns)
        return;
    DeadInfo death;
    death.victim = victim;
    death.killer = attacker;
    death.time = 0;
    death.visible = result.visible;
    death.causeKind = hitKind;
    death.causeId = typeId;
    death.givesExperience = 1;
    attacker->run->turns->AddDeadInfo(death);
}

void CPhysicalCounterMethod::Present()
{
    IGameObj* struck = result_.target;
    // Works on the object the result names, not on target. If anything needed for the animation is
    // missing, the outcome still takes effect at once.
    if (!visible || !commands || !attacker || !struck) {
        ApplyResult(struck, result_);
        LogDamage(result_);
        CheckDeath(result_);
        return;
    }
    CEffect* effect = attacker->Manager().CreateEffect(kPhysicalCounterMethodHitEffect);
    if (effect) {
        effect->SetCell(struck->cell.x, struck->cell.y);
        effect->SetCentre(50, 30);
        effect->SetPosition(static_cast<float>(struck->cell.x) * CDungeonMap::kCellSize + 50,
                            static_cast<float>(struck->cell.y) * CDungeonMap::kCellSize + 30);
        effect->SetScale(kHitScale, kHitScale);
    }
    commands->AddCommand(new CCmdDamageAnim(struck, false, 0));
    commands->AddCommand(new CCmdSystemVoice(struck, 1, 0));
    commands->AddCommand(new CCmdPlayOneShotEffect(effect, 0));
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kPhysicalCounterMethodHitSe, 0));
    // The steps run later, when the struck object may be gone, so they hold a handle to it instead
    // of a bare pointer.
    const GameObjHandle handle(map ? &map->Host() : nullptr, struck);
    // The move may be rebuilt before its steps run: the hit lands all the same, and what needs
    // the move is skipped.
    const MethodHandle self(*this);
    // The result is copied into the step, so a later Execute that resets result_ cannot change a
    // blow already queued.
    commands->AddCommand(new CCmdCallFunction(new ObjectCall(handle, {}, [self, result = result_](IGameObj* a, IGameObj*) {
                                                  ApplyResult(a, result);
                                                  if (auto* counter = self.As<CPhysicalCounterMethod>())
                                                      counter->LogDamage(result);
                                              }),
                                              kApplyTime));
    // Comes at 0.4, after the result at 0.25; the other way round, a target about to reach 0 HP
    // would be taken for a survivor.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(handle, {}, [self, result = result_](IGameObj* a, IGameObj*) {
            if (auto* counter = self.As<CPhysicalCounterMethod>(); counter && a)
                counter->CheckDeath(result);
        }),
        kDeathCheckTime));
}
