/*
 * Keeps an actor inside rooms. Move and Attack first test the owner's cell and, outside a room,
 * queue a warp in place of their usual work. Inside one, Move follows the target or, without one,
 * picks a random neighbour, and it does not push a step onto a cell outside a room. OnHit stands
 * apart and removes the loss from barrage hits.
 */
#include "characters/strikes/Meiling.h"

#include "characters/CharacterKit.h"
#include "characters/strikes/CriticalStrike.h"
#include "characters/RankTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CWarpAction.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/CAttackMethod.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/commands/IMessageWindow.h"

#include <cstdio>
#include <vector>

namespace {

constexpr std::int32_t kBarrage = 1;
constexpr std::int32_t kShortestDoze = 3, kLongestDoze = 4;
const RankTable<std::int8_t> kMeilingCriticalWeight = RankTable<std::int8_t>::Weights(25, 25, 25, 30, 35);

} // namespace

void Meiling::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter));
    owner.status.extra = kStableMissileGuard;
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<CriticalStrike>(Map(), kMeilingCriticalWeight.Of(owner)));
}

std::int32_t Meiling::CanAttackNow()
{
    return target && method && CAttackMethod::IsInRange(&Owner(), target->target, *method) ? 1 : 0;
}

bool Meiling::InRoom() const
{
    const CCell* here = Map() ? Map()->GetCell(Owner().cell.x, Owner().cell.y) : nullptr;
    // Room numbers start at 0 and a negative one means no room. A missing map or cell counts as
    // outside too.
    return here && here->Room >= 0;
}

void Meiling::WarpAway()
{
    CActor& owner = Owner();
    if (owner.run && owner.run->actionQueue)
        owner.run->actionQueue->PushAction(new CWarpAction(&owner));
}

bool Meiling::Attack()
{
    if (InRoom())
        return IActorImpl::Attack();
    WarpAway();
    return true;
}

// Relies on Move having checked the map and InRoom, so neither the map nor the current cell is
// tested again.
CCell* Meiling::RandomRoomStep()
{
    CActor& owner = Owner();
    CCell* here = Map()->GetCell(owner.cell.x, owner.cell.y);
    std::vector<CCell*> steps;
    for (CCell* next : here->Neighbours)
        if (next && next->Room >= 0 && CanStepDiagonal(&owner, *Map(), next, here, false))
            steps.push_back(next);
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
    if (steps.empty() || !random)
        return nullptr;
    // The remainder selects an index: with 3 steps a draw of 7 gives 7 % 3 = 1. The test for an
    // empty list above also prevents a division by zero.
    return steps[random->Next() % steps.size()];
}

void Meiling::Move()
{
    if (!Map())
        return;
    if (!InRoom()) {
        WarpAway();
        return;
    }
    CActor& owner = Owner();
    CCell* next = target ? move.StepToward(PathGoal()) : RandomRoomStep();
    // Only a pursuit can offer a cell outside the room, since RandomRoomStep has already filtered
    // such cells out.
    if (next && next->Room < 0) {
        // The room's edge: she stays, watching whoever she is after.
        if (target)
            owner.SetFacing(VectorToDirection(static_cast<float>(target->target->cell.x - owner.cell.x),
                                              static_cast<float>(target->target->cell.y - owner.cell.y)));
    } else if (next) {
        PushStep(next);
    }
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
    // With a chance of 10, draws 0 to 9 out of 0 to 99 bring on a doze. The target is tested
    // first, so no number is drawn while she has one. The step above may already have been pushed,
    // so one call can both move her and make her doze.
    if (!target && random && static_cast<std::int32_t>(random->Next() % 100) < idleChance)
        owner.conditions.SetCondition(Dozing, random->NextIntRange(kShortestDoze, kLongestDoze));
}

void Meiling::OnHit(DamageResult& result, const DamageRequest& request)
{
    CActor& owner = Owner();
    if (!CharacterKit::IsAbleEnemy(owner) || request.damageKind != kBarrage)
        return;
    if (owner.run && owner.run->messages) {
        char text[160];
        std::snprintf(text, sizeof text, "%sは、全身に気を張り巡らせて弾幕攻撃に備えている！", owner.GetName());
        owner.run->messages->AddMessage(text, 0);
    }
    // Only the loss is removed. The hit flag stays as it was, unlike in Iku's parry, which clears
    // both.
    result.lost = 0;
}
