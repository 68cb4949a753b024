/*
 * Supplies what special moves share: a target list, a fresh presentation, and timed commands for
 * effects, sounds and deaths. Begin has to run first, because it stores the participants and
 * clears visible and spec; values for those two must be set afterwards. Present then branches on
 * visible to the subclass's animated version or its immediate one. The Append helpers add commands
 * with a start time to a controller, while QueueDeath hands a death over at once.
 */
#include "game/attacks/CSkillAttack.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actors/CActor.h"
#include "game/actors/DeathHandle.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

namespace {

constexpr std::int32_t kHitEffectSe = 13;
constexpr std::int32_t kFirstSwingRow = 8;

// The type tag is tested before the static_cast, which makes no check of its own; null and other
// object kinds give null.
CActor* SkillAttackAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

SoundManager* SkillAttackSound(const CActor* actor) { return actor && actor->run ? actor->run->sound : nullptr; }

} // namespace

void CSkillAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CAttackMethod::Begin(attacker_, target_, commands_);
    // A map that is already set is kept; otherwise the attacker's manager supplies it.
    if (!map && attacker_)
        map = attacker_->Manager().GetMap();
    visible = false;
    spec = PresentationSpec{};
    // Facing 3 gives row 11; without an attacker the row stays at 8.
    spec.swingMotion = kFirstSwingRow + (attacker_ ? attacker_->GetFacing() : 0);
}

void CSkillAttack::Present()
{
    if (visible)
        PresentAnimated();
    else
        ApplyEffect();
}

void CSkillAttack::CollectTargets()
{
    // Cleared before the attacker check, so a move without a user ends with no targets rather than
    // old ones.
    extraTargets.clear();
    if (!attacker)
        return;
    const CGameObjManager& manager = attacker->Manager();
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        CActor* actor = SkillAttackAsActor(object);
        if (!actor || actor == attacker || actor->status.hp <= 0)
            continue;
        if (!IsInRange(actor, attacker, *this)) // taken from the candidate toward the user
            continue;
        // For these two range types the direction to the candidate must equal the facing, so an
        // actor in reach but off to the side is dropped.
        if (rangeType == 0 || rangeType == 1) {
            const std::int32_t toward = VectorToDirection(static_cast<float>(actor->cell.x - attacker->cell.x),
                                                          static_cast<float>(actor->cell.y - attacker->cell.y));
            if (toward != attacker->GetFacing())
                continue;
        }
        extraTargets.push_back(actor);
    }
}

bool CSkillAttack::TargetChosen()
{
    // The target goes in unchecked: a null target leaves one null entry in the list, which readers
    // must expect.
    extraTargets.assign(1, target);
    return true;
}

void CSkillAttack::QueueDeath(const DeadInfo& death) const
{
    if (attacker && attacker->run && attacker->run->turns)
        attacker->run->turns->AddDeadInfo(death);
}

void CSkillAttack::AppendSkillCallback(const DeadInfo& death, float time)
{
    if (!commands || !map)
        return;
    // The call may outlive this method (its user's kind may change, or the user go, first):
    // it holds the victim and the killer by handle and queues through the victim's run.
    auto* call = new ObjectCall({}, {}, [held = DeathHandle(death)](IGameObj*, IGameObj*) {
        // Resolved when the call fires, not when it is built.
        const std::optional<DeadInfo> queued = held.Get();
        if (queued && queued->victim->run && queued->victim->run->turns)
            queued->victim->run->turns->AddDeadInfo(*queued);
    });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

void CSkillAttack::AppendSkillEffect(IGameObj* object, float time)
{
    if (!commands || !attacker || !object)
        return;
    if (CEffect* effect = attacker->Manager().CreateEffect(spec.effectId)) {
        effect->SetCell(object->cell.x, object->cell.y);
        effect->SetCentre(spec.offsetX, spec.offsetY);
        // With the default offset, cell (3, 2) gives x = 3 * kCellSize + 50 and y = 2 * kCellSize
        // + 30.
        effect->SetPosition(static_cast<float>(object->cell.x) * CDungeonMap::kCellSize + spec.offsetX,
                            static_cast<float>(object->cell.y) * CDungeonMap::kCellSize + spec.offsetY);
        effect->SetScale(spec.scale, spec.scale);
        effect->blendMode = 2;
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, time));
    }
    // Kept outside the effect's block, so the sound is added even when no effect could be created.
    if (spec.seId >= 0)
        commands->AddCommand(new CCmdPlaySE(SkillAttackSound(attacker), spec.seId, time));
}

void CSkillAttack::AppendHitEffect(IGameObj* object, CCommandController* list, std::int32_t effectId, float time)
{
    AppendHitEffect(attacker, object, list, effectId, time);
}

void CSkillAttack::AppendHitEffect(CActor* user, IGameObj* object, CCommandController* list, std::int32_t effectId,
                                   float time)
{
    if (!list || !user || !object)
        return;
    list->AddCommand(new CCmdPlaySE(SkillAttackSound(user), kHitEffectSe, time));
    if (CEffect* effect = user->Manager().CreateEffect(effectId)) {
        effect->SetCell(object->cell.x, object->cell.y);
        effect->SetCentre(50, 0);
        effect->SetPosition(static_cast<float>(object->cell.x) * CDungeonMap::kCellSize + 50,
                            static_cast<float>(object->cell.y) * CDungeonMap::kCellSize);
        list->AddCommand(new CCmdPlayOneShotEffect(effect, time));
    }
}
