/*
 * Implements the targeting and walking that character kinds inherit. GatherTargets scores the
 * actors IsTarget accepts, SelectTarget takes the lowest score and turns it into a goal cell, and
 * Move queues a step toward that goal. IsTarget leaves the question of sides to the behaviour's
 * own filters, which a kind can override. The target points into the candidate list, so both are
 * cleared together, while goals are map cells that can outlast the target. Save and Load carry
 * goals, counters and remembered cells, but the attack choice starts afresh.
 */
#include "game/actors/IActorImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapGeometry.h"
#include "engine/graphics/KaRectF.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCellMoveAction.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/actors/MotionTable.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr std::int32_t kAbilityGather = 48;
constexpr std::int32_t kAbilityTelegnosis = 127;
constexpr std::int32_t kIActorAmuletSlot = 2;
/// The run's floor-flag bit that shows every actor.
constexpr std::uint32_t kFloorFlagAllVisible = 0x20;
/// How near the leader must be for a non-player to note where it stands.
constexpr std::int32_t kLeaderSight = 4;
// One step of priority weighs as much as 25 of squared distance, that is five cells in a straight
// line.
constexpr std::int32_t kPriorityWeight = 25;

bool AllVisible(const CDungeonMap* map) { return map && (map->Host().FloorFlags() & kFloorFlagAllVisible); }

void WriteCell(Serializer& out, const CCell* cell)
{
    // A missing cell still takes up a point, so the three goals fill the same places in every
    // record.
    if (cell)
        out.WritePoint(cell->X, cell->Y);
    else
        out.WritePoint(-1, -1);
}

CCell* ReadCell(Deserializer& in, const CDungeonMap* map)
{
    std::int32_t x = -1, y = -1;
    in.ReadPoint(x, y);
    return map ? map->GetCell(x, y) : nullptr;
}

bool Stands(const CActor& actor, const CCell* cell) { return cell && actor.cell == GridPoint{cell->X, cell->Y}; }

} // namespace

void IActorImpl::Save(Serializer& out) const
{
    // Load reads the fields in exactly this order; a change here must be made there too.
    WriteCell(out, targetGoal);
    WriteCell(out, exitGoal);
    WriteCell(out, leaderGoal);
    out.WriteDword(static_cast<std::uint32_t>(counterA));
    out.WriteDword(static_cast<std::uint32_t>(counterB));
    out.WriteDword(static_cast<std::uint32_t>(rememberedCells.size()));
    for (const CCell* cell : rememberedCells)
        WriteCell(out, cell);
}

void IActorImpl::Load(Deserializer& in)
{
    // The chosen method is not saved. With the last choice at -5 and an interval of 5, even turn 0
    // is far enough away to choose again.
    method = nullptr;
    lastChoice = kNoChoice;
    interval = kChoiceInterval;
    targetGoal = ReadCell(in, map_);
    exitGoal = ReadCell(in, map_);
    leaderGoal = ReadCell(in, map_);
    counterA = in.ReadInt();
    counterB = in.ReadInt();
    rememberedCells.clear();
    const std::uint32_t count = in.ReadCount(8);
    // Cells the map does not have are skipped, so the list can end up shorter than the stored
    // count; a failed reader ends the loop early.
    for (std::uint32_t i = 0; i < count && !in.Failed(); ++i)
        if (CCell* cell = ReadCell(in, map_))
            rememberedCells.push_back(cell);
}

void IActorImpl::GatherTargets()
{
    // The target points into this vector, so it must be dropped whenever the list is emptied or
    // refilled.
    candidates.clear();
    target = nullptr;
    if (!map_)
        return;
    // A method with a range of its own replaces the sight range, which is why the attack is chosen
    // before targets are gathered.
    const std::int32_t range = MethodTargetRange() > 0 ? MethodTargetRange() : owner_.status.sightRange;
    const bool telegnosis = owner_.CountOrb(kAbilityTelegnosis, kIActorAmuletSlot) > 0;
    const bool allVisible = AllVisible(map_);
    const bool enemyOwner = owner_.status.category == kActorEnemy;
    // An enemy in its right mind with the plain enemy filter aims only at the party and at
    // decoys: every other actor (on a crowded floor, the other enemies) is passed over on
    // the two facts IsTarget would end up refusing it on, before its other flags are read.
    const ConditionController& mine = owner_.conditions;
    const bool partyAndDecoysOnly = enemyOwner && !mine.IsActive(Confusion) && !mine.IsActive(Scapegoat) &&
                                    !mine.IsActive(Berserk) && AimsAtPartyAndDecoysOnly();
    bool scapegoatFound = false;
    const auto consider = [&](CActor* actor) {
        if (actor == &owner_ || actor->status.hp == 0)
            return;
        const bool scapegoat = actor->conditions.IsActive(Scapegoat);
        if (partyAndDecoysOnly && !scapegoat && !actor->IsPartyMember())
            return;
        // Once an enemy has found a decoy, only further decoys can join the list.
        if (scapegoatFound && enemyOwner && !scapegoat)
            return;
        // The target test goes first: on a crowded floor most actors are nobody's target (an
        // enemy passes over the other enemies), and it only reads flags, where the sight test
        // and the equipment's abilities cost more. Every test here is free of side effects.
        std::int32_t kind = 0, priority = 0;
        if (!IsTarget(*actor, *this, kind, priority))
            return;
        const bool gathered = actor->CountOrb(kAbilityGather) > 0;
        if (!gathered && !telegnosis && !allVisible && !map_->IsInSightRange(owner_.cell, actor->cell, range))
            return;
        if (scapegoat && enemyOwner && !scapegoatFound) {
            // A decoy draws every enemy: what was found before it no longer counts.
            scapegoatFound = true;
            candidates.clear();
        }
        // An actor two cells across and one down with priority 3 scores 4 + 1 + 75 = 80.
        const std::int32_t dx = actor->cell.x - owner_.cell.x, dy = actor->cell.y - owner_.cell.y;
        candidates.push_back({actor, kind, dx * dx + dy * dy + kPriorityWeight * priority, gathered ? std::uint8_t{1} : std::uint8_t{0}});
    };
    // The turn loop lists the party and the decoys once for a stretch of choices: the same
    // actors in the same order as the crowd's walk would let through.
    if (partyAndDecoysOnly && owner_.run && owner_.run->partyAndDecoys) {
        // The list is shared between choices, so an actor on it may have retired since it was
        // made.
        for (CActor* actor : *owner_.run->partyAndDecoys)
            if (!actor->IsRetired())
                consider(actor);
        return;
    }
    for (IGameObj* object = owner_.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object))
        consider(static_cast<CActor*>(object));
}

void IActorImpl::Move()
{
    if (CCell* step = move.StepToward(PathGoal()))
        PushStep(step);
}

bool IActorImpl::PushStep(const CCell* cell)
{
    if (!cell || !owner_.run || !owner_.run->actionQueue)
        return false;
    return owner_.run->actionQueue->PushAction(new CCellMoveAction(&owner_, GridPoint{cell->X, cell->Y}));
}

CCell* IActorImpl::PathGoal() const
{
    // This may be the cell where a lost target was last noted; the exit counts only once that goal
    // is gone.
    if (targetGoal)
        return targetGoal;
    return exitGoal;
}

void IActorImpl::GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at, const MotionRow* row) const
{
    if (!row) {
        out = {at.x, at.y, at.x, at.y};
        return;
    }
    const float w = static_cast<float>(row->frameWidth), h = static_cast<float>(row->frameHeight);
    // A 64 by 96 frame with anchor (0.5, 1) at (100, 200) covers 68..132 across and 104..200 down.
    out.left = at.x - w * owner_.anchor.x;
    out.top = at.y - owner_.anchor.y * h;
    out.right = out.left + w;
    out.bottom = out.top + h;
}

bool IActorImpl::FilterTargetForParty(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const
{
    if (candidate.status.category != kActorEnemy)
        return false;
    kind = 0;
    priority = 3;
    return true;
}

bool IActorImpl::FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const
{
    // Tested before party membership, so a party member under Scapegoat gets priority 1, not 3.
    if (candidate.conditions.IsActive(Scapegoat))
        priority = 1;
    else if (candidate.IsPartyMember())
        priority = 3;
    else
        return false;
    kind = 0;
    return true;
}

bool IActorImpl::MustUseNormalAttack() const
{
    if (owner_.status.category != kActorEnemy)
        return true;
    const ConditionController& c = owner_.conditions;
    return c.IsActive(Blind) || c.IsActive(Confusion) || c.IsActive(Scapegoat) || c.IsActive(Silence) ||
           c.IsActive(Berserk) || c.IsActive(Yukkuri);
}

void IActorImpl::ResetTargets()
{
    candidates.clear();
    target = nullptr;
    targetGoal = exitGoal = leaderGoal = nullptr;
    move.Clear();
}

void IActorImpl::ResetForFloor()
{
    ResetTargets();
    method = nullptr;
    lastChoice = kNoChoice;
    interval = kChoiceInterval;
    // counterA is left alone and carries over to the new floor.
    counterB = 5;
    rememberedCells.clear();
}

// Applies the refusals that hold for every owner first, then the owner's own state, and last its
// side. When the answer is false, kind and priority may be left unwritten, so callers must not use
// them.
bool IsTarget(const CActor& candidate, const IActorImpl& behaviour, std::int32_t& kind, std::int32_t& priority)
{
    const CActor& owner = behaviour.Owner();
    const ConditionController& theirs = candidate.conditions;
    const ConditionController& mine = owner.conditions;
    if (candidate.status.category == kActorEnemy && owner.run && owner.run->enemiesHidden)
        return false;
    if (theirs.IsActive(Sheltered) || theirs.IsActive(Torpor))
        return false;
    if ((theirs.IsActive(Stealth) || theirs.IsActive(StealthEx)) && !owner.status.HasRace(kRaceExtraBoss) &&
        !mine.IsActive(Clairvoyance))
        return false;
    if (mine.IsActive(Blind) && !IsAdjacent(owner.cell, candidate.cell))
        return false;
    // An owner in this state takes either side as a target. Everyone gets the same priority, so
    // the nearest wins.
    if (mine.IsActive(Confusion) || mine.IsActive(Scapegoat) || mine.IsActive(Berserk)) {
        kind = 0;
        priority = 1;
        return true;
    }
    switch (owner.status.category) {
    case kActorPlayer:
    case kActorFriend:
        return behaviour.FilterTargetForParty(kind, priority, candidate);
    case kActorEnemy:
        return behaviour.FilterTargetForEnemy(kind, priority, candidate);
    // Other characters aim at nobody unless one of the three conditions above applies.
    default:
        return false;
    }
}

void SelectTarget(IActorImpl& behaviour, IActorController* controller)
{
    CActor& owner = behaviour.Owner();
    behaviour.target = nullptr;
    if (!owner.conditions.IsActive(Blind)) {
        // The comparison is strict, so on equal scores the candidate gathered first stays the
        // target.
        for (const TargetCandidate& candidate : behaviour.candidates)
            if (!behaviour.target || candidate.score < behaviour.target->score)
                behaviour.target = &candidate;
    } else {
        // A blind actor only keeps hold of the one it was already fighting.
        for (const TargetCandidate& candidate : behaviour.candidates)
            if (candidate.target->GetId() == owner.status.rememberedTarget) {
                // If the remembered opponent is not among the candidates, the target stays null.
                behaviour.target = &candidate;
                break;
            }
    }
    // Asked after the normal choice and before the goals are set, so targetGoal follows the
    // controller's pick, even for a blind owner.
    if (controller)
        if (const TargetCandidate* support = controller->SelectSupportTarget())
            behaviour.target = support;

    CDungeonMap* map = behaviour.Map();
    // The goal is cleared only on arrival or replaced by a new target's cell. An actor that loses
    // its target therefore walks on to the last noted cell.
    if (Stands(owner, behaviour.targetGoal))
        behaviour.targetGoal = nullptr;
    if (behaviour.target && map)
        behaviour.targetGoal = map->GetCell(behaviour.target->target->cell.x, behaviour.target->target->cell.y);
    if (owner.status.category == kActorPlayer || !map)
        return;
    // Works like targetGoal: the last cell where the leader was noted stays until the actor stands
    // on it or sees the leader again.
    if (Stands(owner, behaviour.leaderGoal))
        behaviour.leaderGoal = nullptr;
    const IGameObj* leader = map->Leader;
    if (leader && (AllVisible(map) || map->IsInSightRange(owner.cell, leader->cell, kLeaderSight)))
        behaviour.leaderGoal = map->GetCell(leader->cell.x, leader->cell.y);
}
