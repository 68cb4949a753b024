/*
 * Small helpers that read an actor's state or turn a tag's effect into queued commands, actions
 * and deaths. They hold no state of their own. Random draws, actions and the death queue are
 * reached through the actor's run, which may be null; a helper then returns zero, null or its
 * lower bound, or skips that step. Those given a time add work for that moment, but visibility is
 * tested while the commands are built. The cures, the strength restore and the emptied gauge
 * change the actor at once.
 */
#include "items/kinds/TagSteps.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DeadInfo.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"
#include "items/ItemKindTexts.h"

namespace TagSteps {

// --- shared steps ---

Kavra::Random::IKavraRandomGenerator* RandomOf(const CActor& actor) { return actor.run ? actor.run->random : nullptr; }
std::uint32_t Draw(const CActor& actor)
{
    auto* random = RandomOf(actor);
    return random ? random->Next() : 0;
}
// With no generator the lower bound comes back, so the result stays in range: DrawRange(actor, 20,
// 30) gives 20.
std::int32_t DrawRange(const CActor& actor, std::int32_t a, std::int32_t b)
{
    auto* random = RandomOf(actor);
    return random ? random->NextIntRange(a, b) : a;
}
ActionMakers* ActionsOf(const CActor& actor) { return actor.run ? actor.run->actions : nullptr; }
CDungeonMap* MapOf(const CActor& actor) { return actor.Manager().GetMap(); }

bool Seen(CActor& actor)
{
    const CDungeonMap* map = MapOf(actor);
    return map && map->IsTileVisible(&actor, actor.cell);
}
bool IsBoss(const CActor& actor) { return actor.status.HasRace(kRaceExtraBoss); }
bool IsEnemy(const CActor& actor) { return actor.status.category == kActorEnemy; }
bool IsPostedKeeper(const CActor& actor)
{
    // Only these two kinds go on to the behaviour test; the boss guard, kind 82, is turned away
    // here.
    if (actor.status.type != kGuard && actor.status.type != kRinnosuke)
        return false;
    const IActorImpl* keeper = actor.GetBehaviour();
    return keeper && keeper->IsShopBound();
}

void ItemEffect(CCommandController& commands, CActor& actor, float time, bool force)
{
    HitSteps::AddItemEffectSteps(commands, actor, time, force);
}
void IdleIfSeen(CCommandController& commands, CActor& actor, float time)
{
    if (Seen(actor))
        commands.AddCommand(new CCmdIdleAnim(&actor, time));
}
bool ConditionHit(CCommandController& commands, CActor* user, CActor& target, std::int32_t condition,
                  std::int32_t turns, bool floors, std::int32_t cause, float time)
{
    // With floors unset the request carries no condition flags; turns is handed on unchanged, -1
    // included.
    return HitSteps::AddConditionSteps(commands, user, target, CTagImpl::kTagHitKind, cause, condition, turns, time,
                                       false, floors ? kFloorCount : 0);
}
void QueueDeath(CActor* killer, CActor& victim, std::int32_t cause, float time)
{
    if (!victim.run || !victim.run->turns)
        return;
    DeadInfo death;
    death.victim = &victim;
    death.killer = killer;
    death.time = time;
    // Visibility is fixed now, from the cell the victim stands on at queueing, not at the death's
    // own time.
    death.visible = Seen(victim) ? 1 : 0;
    death.causeKind = CTagImpl::kTagHitKind;
    death.causeId = cause;
    victim.run->turns->AddDeadInfo(death);
}

void PushLevelChange(CActor* target, std::int32_t amount)
{
    if (ActionMakers* actions = ActionsOf(*target))
        actions->levelUp(target, amount);
    // The gauge is emptied even when no action makers exist and nothing was pushed.
    target->gauge = 0;
}

bool StrengthLow(const CActor& actor) { return actor.GetStrength() < actor.status.StrengthCeiling(); }
bool BadConditionActive(const CActor& actor)
{
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
        if (actor.conditions.IsActive(kind) && HasConditionFlag(kind, kConditionBad))
            return true;
    return false;
}
bool CanSterilise(const CActor& actor)
{
    return (actor.status.type == kYamame || actor.status.type == kMedicine) && !IsBoss(actor) &&
           !actor.conditions.IsActive(Silence);
}
void CureBadConditions(CActor* actor)
{
    // There is no test for active conditions here: removal is called for each bad kind, running or
    // not.
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
        if (HasConditionFlag(kind, kConditionBad))
            actor->conditions.RemoveCondition(kind);
}
void RestoreStrength(CActor* actor) { actor->SetStrength(actor->status.StrengthCeiling()); }

bool Burnable(const CCell* cell)
{
    // Accepts null so that a Neighbour result off the map can be passed straight in.
    if (!cell)
        return false;
    switch (cell->Type) {
    case eCellType::Floor: case eCellType::Corridor: case eCellType::Entrance: case eCellType::Door:
        return true;
    default:
        return false;
    }
}

CCell* Neighbour(const CDungeonMap& map, const CCell& cell, std::int32_t direction)
{
    // The mask keeps the index within the eight offsets for negative directions too: 9 becomes 1
    // and -1 becomes 7.
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(direction & 7)];
    return map.GetCell(cell.X + step.x, cell.Y + step.y);
}

} // namespace TagSteps
