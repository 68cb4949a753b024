/*
 * Throws a block of ice at a single actor, then deals with the consequences of the hit. Begin
 * clears result_, Execute fills it through the target's ReceiveHit, and Present either applies it
 * at once or queues the throw, the flight and the crash. Both ways end in AfterHit, which must run
 * after the result has been applied because it reads the remaining HP to choose between slowing
 * the victim and its death. FreezeItems is the part of AfterHit that touches a player's inventory.
 */
#include "bosses/IceMass.h"

#include "bosses/BossCirno.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kBlockEffect = 261;
constexpr std::int32_t kCrashEffect = 260;
constexpr std::int32_t kIceMassThrowSe = 142;
constexpr std::int32_t kCrashSe = 143;
constexpr std::int32_t kMostFrozen = 2;
constexpr float kIceMassScale = 1.3f;
constexpr float kBlockRise = 155.8f;
constexpr float kIceMassTargetRise = 85.0f;
constexpr float kIceMassFlightStart = 0.6f;
constexpr float kIceMassSecondsPerPixel = 0.0005f;
constexpr float kIceMassHoldRow = 0.75f;
constexpr float kAftermath = 0.53333336f;
const char* const kIceMassDamageLine = "%sは%sに%dのダメージをあたえた。";

using CharacterKit::AsActor;

} // namespace

IceMass::IceMass(CDungeonMap* map) : CAttackMethod(map)
{
    hitKind = 1;
    damageKind = 0;
    rangeType = 3;
    reach = 5;
    choiceWeight = 40;
}

void IceMass::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CAttackMethod::Begin(attacker_, target_, commands_);
    // The object keeps its result between uses, so the last throw's outcome must not reach the
    // next Present.
    result_ = DamageResult{};
}

bool IceMass::Execute()
{
    CActor* victim = AsActor(target);
    extraTargets.clear();
    // extraTargets is already empty here, so a failed run leaves no target from an earlier throw.
    if (!attacker || !victim)
        return false;
    extraTargets.push_back(victim);
    DamageContext ctx;
    ctx.InitForSkill(attacker, victim, this);
    std::int32_t amount = Damage::CalcDamage(ctx, damageKind);
    // Doubled before the request is built, so the victim receives the full figure: 12 becomes 24
    // while it floats.
    if (victim->conditions.IsActive(Float))
        amount *= 2;
    DamageRequest request = HitRequest(attacker, victim);
    request.lost = amount;
    // The roll and the attack's id are written first because ReceiveHit is handed this same
    // result. A miss still returns true from Execute.
    result_.hit = Damage::HitCheck(hitKind, ctx) ? 1 : 0;
    result_.attackTypeId = kTypeId;
    victim->ReceiveHit(result_, request);
    return true;
}

void IceMass::Present()
{
    CActor* victim = AsActor(target);
    if (!attacker || !victim)
        return;
    if (!visibleToPlayer || !commands) {
        // Applied before AfterHit, which checks the victim's HP to see whether it fell.
        victim->ApplyHitResult(result_);
        AfterHit(attacker, victim, result_);
        return;
    }
    CGameObjManager& objects = attacker->Manager();
    BossCirno::SetCastRows(*attacker);
    commands->AddCommand(new CCmdIdleAnim(victim, 0));
    AddInterruptStep(victim, 0);
    commands->AddCommand(new CCmdSystemVoice(attacker, 0, 0, false, false, BossCirno::SoundOf(attacker)));
    commands->AddCommand(new CCmdPlayAnim(attacker, kMotionSecondStrike, false, 0));
    commands->AddCommand(new CCmdPlayAnim(attacker, kMotionSecondStrike + 1, false, kIceMassHoldRow));

    // Both ends are raised from the actors' positions by subtracting from y, so the block goes
    // from above the boss to the target's body, not from foot to foot.
    const FloatPoint from{attacker->position.x, attacker->position.y - kBlockRise};
    const FloatPoint to{victim->position.x, victim->position.y - kIceMassTargetRise};
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // Every later step hangs on this time, and it is worked out even if no block sprite can be
    // created.
    const float arrival = kIceMassFlightStart + distance * kIceMassSecondsPerPixel;
    if (CEffect* block = objects.CreateEffect(kBlockEffect)) {
        block->SetScale(kIceMassScale, kIceMassScale);
        block->SetPriority(kPriorityAboveSorted);
        block->SetCellFrom(*attacker);
        block->position = from;
        commands->AddCommand(new CCmdPlayEffect(&objects, block, nullptr, false, 0, arrival));
        // The block is shown from time 0 but starts moving only at 0.6, so it hangs over the boss
        // during the wind-up.
        commands->AddCommand(new CCmdMoveLocation(block, from, to, kIceMassFlightStart, arrival));
    }
    commands->AddCommand(new CCmdPlaySE(BossCirno::SoundOf(attacker), kIceMassThrowSe, 0));
    if (CEffect* crash = HitSteps::CreateCellEffect(objects, kCrashEffect, victim->cell, {kIceMassScale, kIceMassScale}, {50, 50})) {
        crash->position = victim->position;
        commands->AddCommand(new CCmdPlayOneShotEffect(crash, arrival));
    }
    commands->AddCommand(new CCmdPlaySE(BossCirno::SoundOf(attacker), kCrashSe, arrival));
    // Only a landed hit gets the reaction, while the result step below is queued for a miss too.
    if (result_.hit)
        HitSteps::AddDamageReactionSteps(*commands, *victim, arrival);
    AddResultStep(victim, result_, arrival);

    IFloorMapHost* host = map ? &map->Host() : nullptr;
    // The closing step runs later, so it carries its own copy of the result and handles to the
    // actors, not this attack.
    const DamageResult result = result_;
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(GameObjHandle(host, attacker), GameObjHandle(host, victim),
                       [result](IGameObj* boss, IGameObj* struck) { AfterHit(AsActor(boss), struck, result); }),
        arrival + kAftermath));
}

// Accepts null for either actor. On a miss it does nothing but put the boss back in her facing's
// motion.
void IceMass::AfterHit(CActor* boss, IGameObj* target, const DamageResult& result)
{
    CActor* victim = AsActor(target);
    if (victim && result.hit) {
        TimedSteps::LogNow(boss, CharacterKit::Line(kIceMassDamageLine, boss, victim, result.lost));
        // Done before the HP check, so a player brought down by this hit has items frozen as well.
        FreezeItems(boss, victim);
        if (victim->status.hp > 0) {
            victim->conditions.SetCondition(Slow, -1);
            // Brought down for now; a kind that floats for good keeps its mark.
            victim->conditions.RemoveCondition(Float);
            victim->PlayMotion(victim->GetFacing());
        } else {
            const CDungeonMap* map = victim->Manager().GetMap();
            // Without a map the death is treated as seen.
            const bool seen = !map || map->IsTileVisible(victim, victim->cell);
            CharacterKit::QueueDeathIfDown(*victim, boss, kTypeId, 0.0f, 1, seen);
        }
    }
    if (boss)
        boss->PlayMotion(boss->GetFacing());
}

// Does nothing unless the target is the player and the boss's run offers an item host.
void IceMass::FreezeItems(CActor* boss, IGameObj* target)
{
    CActor* player = AsActor(target);
    IActorItemHost* items = boss && boss->run ? boss->run->items : nullptr;
    if (!player || !items || player->status.category != kActorPlayer)
        return;
    const std::vector<IItemImpl*> carried = items->InventoryItems(*player);
    if (carried.empty())
        return;
    // Positions are shuffled and the carried list is left alone. Without a map the order stays 0,
    // 1, 2 and so on, so the first two items are taken.
    std::vector<std::int32_t> order(carried.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    if (const CDungeonMap* map = player->Manager().GetMap())
        map->ShuffleIndices(order);
    // Keeps the loop inside the list: one carried item gives a count of 1, five give 2.
    const std::size_t count = std::min(carried.size(), static_cast<std::size_t>(kMostFrozen));
    for (std::size_t i = 0; i < count; ++i)
        items->FreezeItem(carried[static_cast<std::size_t>(order[i])]);
}
