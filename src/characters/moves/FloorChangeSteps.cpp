/*
 * Offers attacks and behaviours shared building blocks: timed motions, cell effects, a hit that
 * cannot miss, floor flags, and small queries on rooms and items. CertainHit decides a result
 * without applying it, and PresentHit then shows or applies that result, so they are called in
 * this order. The floor flags live in the run's progress data, reached through the map's host, and
 * writes here only add bits.
 */
#include "characters/moves/FloorChangeSteps.h"

#include "app/GameProgressData.h"
#include "characters/CharacterKit.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackMethod.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/actors/DamageRequest.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/actors/ActorKindHandler.h"
#include "game/objects/CGameObjManager.h"
#include "items/CItem.h"

#include <utility>
#include <vector>

using namespace TimedSteps;

namespace FloorChangeSteps {

float PlayMotion(CAttackMethod& method, CActor& actor, std::int32_t row, float time)
{
    const MotionRow& motion = actor.motions[static_cast<std::size_t>(row)];
    // The two rates multiply: at a product of 2, a row of length 0.8 started at 1.0 ends at 1.4. A
    // product of zero or less counts as 1, which avoids dividing by zero.
    const float rates = actor.playRate * actor.playRate2;
    const float length = motion.Length() / (rates > 0 ? rates : 1.0f);
    if (method.commands) {
        method.commands->AddCommand(new CCmdPlayAnim(&actor, row, false, time));
        method.commands->AddCommand(new CCmdIdleAnim(&actor, time + length));
    }
    // Returned even without a command controller, so the caller can go on timing its next steps
    // from it.
    return time + length;
}

CEffect* CellEffect(CActor& maker, std::int32_t effectId, GridPoint cell, float offsetX, float offsetY, float scale)
{
    CEffect* effect = maker.Manager().CreateEffect(effectId);
    if (!effect)
        return nullptr;
    effect->SetCell(cell.x, cell.y);
    effect->SetCentre(offsetX, offsetY);
    effect->SetPosition(static_cast<float>(cell.x) * CDungeonMap::kCellSize + offsetX,
                        static_cast<float>(cell.y) * CDungeonMap::kCellSize + offsetY);
    effect->SetScale(scale, scale);
    return effect;
}

void Smoke(CCommandController& commands, CActor& maker, GridPoint cell, float rate, float time)
{
    if (CEffect* smoke = CellEffect(maker, kSmokeEffect, cell, 50, 25, 2.0f)) {
        smoke->playRate = rate;
        commands.AddCommand(new CCmdPlayOneShotEffect(smoke, time));
    }
}

void Smoke(CAttackMethod& method, GridPoint cell, float rate, float time)
{
    if (method.commands && method.attacker)
        Smoke(*method.commands, *method.attacker, cell, rate, time);
}

void HideEnemies(CDungeonMap* map, CGameObjManager& objects)
{
    // Two records are set: the floor flag, which is skipped without a map, and the switch in the
    // actor handler's run state, which is set regardless.
    SetFloorFlags(map, kEnemiesUnseen);
    objects.ActorKind().run.enemiesHidden = true;
}

DamageResult CertainHit(CAttackMethod& method, CActor& victim)
{
    DamageContext ctx;
    ctx.InitForSkill(method.attacker, &victim, &method);
    // These two override what InitForSkill worked out, so they must follow it: full power and no
    // critical hit.
    ctx.power = 1.0f;
    ctx.criticalChance = 0;
    DamageRequest request;
    request.source = method.attacker;
    request.target = &victim;
    request.hitKind = 1;
    request.damageKind = 0;
    request.stat = 1;
    // An Invincible victim still counts as hit, but loses nothing.
    request.lost = victim.conditions.IsActive(Invincible) ? 0 : Damage::CalcAttackDamage(ctx);
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(method.GetTypeId());
    victim.ReceiveHit(result, request);
    return result;
}

void PresentHit(CAttackMethod& method, bool shown, CActor& victim, const DamageResult& result, float time,
                float idleAfter, std::int32_t se)
{
    const std::string line = CharacterKit::Line("%sは%sに%dのダメージをあたえた。", method.attacker, &victim, result.lost);
    const std::int32_t typeId = method.GetTypeId();
    // Taken now and captured by the delayed step, so the death uses the visibility from the time
    // of this call.
    const bool cellShown = method.map && method.map->IsTileVisible(&victim, victim.cell);
    if (!shown) {
        // The loss comes off before QueueDeathIfDown looks at whether the victim is down; the
        // timed step below keeps the same order.
        victim.ApplyHitResult(result);
        TimedSteps::LogNow(method.attacker, line);
        CharacterKit::QueueDeathIfDown(victim, method.attacker, typeId, 0.0f, 1, cellShown);
        return;
    }
    method.AddInterruptStep(&victim, time);
    // The result is captured by value, because the caller's reference may be gone when the step
    // runs.
    At(method, time, &victim, method.attacker, [result, typeId, time, cellShown](IGameObj* object, IGameObj* killer) {
        if (CActor* hit = CharacterKit::AsActor(object)) {
            hit->ApplyHitResult(result);
            CharacterKit::QueueDeathIfDown(*hit, CharacterKit::AsActor(killer), typeId, time, 1, cellShown);
        }
    });
    method.AddLogMessage(line, time, 0);
    // On a hidden cell the hit and its line are still queued; the damage step, sound and idle
    // motion are left out.
    if (!cellShown)
        return;
    method.AddDamageStep(&victim, time);
    if (se >= 0)
        Sound(method, se, time);
    // The hit has not been applied yet, so the loss is compared with the old hit points: a loss of
    // 10 from 10 adds no idle motion.
    if (result.lost < victim.status.hp && method.commands)
        method.commands->AddCommand(new CCmdIdleAnim(&victim, time + idleAfter));
}

Kavra::Random::IKavraRandomGenerator& RandomOf(const CActor& actor, CDungeonMap& map)
{
    // The run's generator comes first; the map's own serves an actor without one.
    return actor.run && actor.run->random ? *actor.run->random : map.Random();
}

MotionRow SpecialPageRow(std::int16_t loops, std::uint8_t framesPerSecond, std::initializer_list<std::int32_t> cells)
{
    constexpr std::int32_t kSpecialPage = 4;
    std::vector<std::int32_t> pictures;
    for (std::int32_t cell : cells)
        pictures.push_back(kSpecialPage * kPicturesPerTexture + cell);
    return MakeMotionRow(loops, framesPerSecond, pictures);
}

std::optional<bool> NormalAttackWhenUnable(IActorImpl& behaviour)
{
    // An empty answer means the behaviour is not bound to its normal attack and the caller may go
    // on with its own choice. Otherwise the value tells whether the attack went through.
    if (!behaviour.MustUseNormalAttack())
        return std::nullopt;
    if (!behaviour.attacks.empty())
        behaviour.method = behaviour.attacks[0].get();
    // The qualified call runs the base version directly. A virtual call would land in the
    // override, which would loop if that override uses this helper.
    return behaviour.target && behaviour.IActorImpl::Attack();
}

std::uint16_t FloorFlags(const CDungeonMap* map)
{
    return map ? map->Host().Progress().CurrentFloor.FloorFlags : 0;
}

void SetFloorFlags(CDungeonMap* map, std::uint16_t bits)
{
    if (map)
        map->Host().Progress().CurrentFloor.FloorFlags |= bits;
}

bool TrapsShown(const CDungeonMap* map)
{
    if (!map)
        return false;
    return (FloorFlags(map) & kTrapsRevealed) ||
           (map->Leader && map->Host().HasCondition(map->Leader, IFloorMapHost::ActorCondition::Clairvoyance));
}

bool InShopRoom(const CDungeonMap* map, const IGameObj* object)
{
    if (!map || !object)
        return false;
    const CRoom* room = map->GetRoom(map->GetRoomIndexAt(object->cell.x, object->cell.y));
    // The null check covers a cell for which GetRoom gives no room.
    return room && room->Kind == eRoomType::Shop;
}

// The cast gives null for a null pointer and for any object that is not a CItem, so callers need
// no type check of their own.
CItem* FloorItem(IGameObj* object) { return dynamic_cast<CItem*>(object); }

IItemImpl* ItemOf(IGameObj* object)
{
    CItem* floorItem = FloorItem(object);
    return floorItem ? floorItem->GetItem() : nullptr;
}

void Face(CActor& actor, const IGameObj* target)
{
    // A target on the actor's own cell gives no direction, so the facing is kept. From (4, 3) to
    // (5, 3) the vector is (1, 0).
    if (target && target->cell != actor.cell)
        actor.SetFacing(VectorToDirection(static_cast<float>(target->cell.x - actor.cell.x),
                                          static_cast<float>(target->cell.y - actor.cell.y)));
}

} // namespace FloorChangeSteps
