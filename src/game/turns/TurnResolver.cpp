/*
 * Plays out what an action leaves behind as a resumable state machine that can stretch over many
 * frames. ClassifyUnit and the Add and Push methods fill the queues, and RunListA or RunListB then
 * steps through its phases by way of RunList. A queue phase takes one entry, runs its handler,
 * plays the actions that handler queued and settles deaths before it takes the next. phase_,
 * phaseStep_ and deathStep_ hold the place to resume at, so a list has to be called repeatedly
 * until it answers kListFinished. Death records live outside the actor queues and are used up by
 * RunDeathPhase, which most phases share.
 */
#include "game/turns/TurnResolver.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "game/turns/CDemiseAction.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnRunHost.h"
#include "game/turns/TurnManager.h"

#include <algorithm>

namespace {

constexpr std::int32_t kTrapCategory = 10; // eItemCategory

constexpr std::int32_t kOrientation = 128; // the amulet ability that keeps landforms off

constexpr std::int32_t kAgain = TurnManager::kAgain;
constexpr std::int32_t kNothing = TurnManager::kNothing;
constexpr std::int32_t kWait = TurnManager::kWait;
constexpr std::int32_t kEndsNextFloor = TurnManager::kFirstEnding + 2;
constexpr std::int32_t kEndsNextDungeon = TurnManager::kFirstEnding + 3;
constexpr std::int32_t kEndsGameOver = TurnManager::kFirstEnding + 0;
constexpr std::int32_t kEndsGameClear = TurnManager::kFirstEnding + 1;
constexpr std::int32_t kEndsReturn = TurnManager::kFirstEnding + 6;

bool IsEnding(std::int32_t result) { return result >= TurnManager::kFirstEnding && result <= TurnManager::kLastEnding; }

} // namespace

// Rewinds the position only: queued actors, reactions and death records stay as they are.
void TurnResolver::Reset()
{
    phase_ = phaseStep_ = deathStep_ = 0;
    result_ = -1;
}

void TurnResolver::ClearQueues()
{
    acted_.clear();
    arrived_.clear();
    traps_.clear();
    landforms_.clear();
    reactions_.clear();
}

void TurnResolver::KeepListedDeaths()
{
    // A record may name an actor that was destroyed with the old floor: only its address is
    // compared with the listed actors, never read.
    CGameObjManager& objects = owner_.Objects();
    // A null actor counts as not listed, so a record without a victim is dropped, while a record
    // without a killer just keeps its null.
    auto listed = [&](const CActor* actor) {
        for (IGameObj* object = objects.First(kGameObjActor); actor && object; object = CGameObjManager::Next(object))
            if (object == actor)
                return true;
        return false;
    };
    std::erase_if(deaths_, [&](const DeadInfo& death) { return !listed(death.victim); });
    for (DeadInfo& death : deaths_)
        if (!listed(death.killer))
            death.killer = nullptr;
}

// Unlike KeepListedDeaths this reads the actors themselves, so it has to run while the retired
// ones still exist.
void TurnResolver::ForgetRetired()
{
    std::erase_if(deaths_, [](const DeadInfo& death) { return death.victim && death.victim->IsRetired(); });
    for (DeadInfo& death : deaths_)
        if (death.killer && death.killer->IsRetired())
            death.killer = nullptr;
}

void TurnResolver::AddDeadInfo(const DeadInfo& death)
{
    if (!death.victim)
        return;
    // Victims are matched by id, and the first record wins: if two hits kill the same actor, the
    // killer of the first one is kept.
    for (const DeadInfo& queued : deaths_)
        if (queued.victim && queued.victim->GetId() == death.victim->GetId())
            return;
    // The zero HP takes effect before the death is confirmed: the queue phases skip actors at 0
    // HP, so a victim still waiting in a queue gets no further handler.
    if (death.victim->status.hp != 0)
        death.victim->SetHp(0);
    deaths_.push_back(death);
}

bool TurnResolver::LandformActsOn(const CActor& actor) const
{
    const CDungeonMap* map = owner_.Map();
    const CCell* cell = map ? map->GetCell(actor.cell.x, actor.cell.y) : nullptr;
    IGameObj* landform = cell ? cell->Occupant(kGameObjLandform) : nullptr;
    if (!landform)
        return false;
    // A floating actor is passed over unless the run host says this landform reaches floating
    // actors too.
    if (actor.conditions.IsActive(Float) && !owner_.Run().AffectsFloatingActors(landform))
        return false;
    // ItemOrbCount and FixedOrbCount answer 0 under Yukkuri, which seals the amulet.
    const IItemImpl* amulet = actor.GetAmulet();
    // Without an amulet the landform acts. With one, a single kOrientation orb, fixed or in the
    // item, is enough to keep it off.
    return !amulet || (actor.FixedOrbCount(kOrientation, amulet) == 0 && actor.ItemOrbCount(kOrientation, amulet) == 0);
}

// Sorts an actor into the queues by the cell it stands on. A trap is looked for first and ends the
// search, so an actor on a cell with both a trap and a landform is queued for the trap only. The
// actor is in the arrival queue even when the answer is false.
bool TurnResolver::ClassifyUnit(CActor* actor)
{
    arrived_.push_back(actor);
    if (!actor->conditions.IsActive(Float)) {
        const CDungeonMap* map = owner_.Map();
        const CCell* cell = map ? map->GetCell(actor->cell.x, actor->cell.y) : nullptr;
        IGameObj* item = cell ? cell->Occupant(kGameObjItem) : nullptr;
        IActorItemHost* items = actor->run ? actor->run->items : nullptr;
        if (item && items && items->FloorItemCategory(item) == kTrapCategory) {
            traps_.push_back(actor);
            return true;
        }
    }
    if (LandformActsOn(*actor)) {
        landforms_.push_back(actor);
        return true;
    }
    return false;
}

// Advances the playing actions by one frame's dt. Once they are done the queue is cleared, because
// the phases read QueuedCount right after a handler to learn whether that handler queued
// something.
bool TurnResolver::WaitForQueue(float dt)
{
    CActionManager& actions = owner_.Actions();
    if (!actions.Update(dt))
        return false;
    actions.Clear();
    return true;
}

// ---- The lists ----

std::int32_t TurnResolver::RunList(const PhaseFn* phases, float dt)
{
    if (phase_ >= kPhaseCount) {
        // The end: the actor queues empty (deaths wait for the next death phase).
        ClearQueues();
        result_ = kNothing;
        phase_ = phaseStep_ = deathStep_ = 0;
        return kListFinished;
    }
    const std::int32_t value = (this->*phases[phase_])(dt);
    if (value == kWait)
        return kListWait;
    if (value == kAgain)
        return kListAgain;
    if (value == kNothing) {
        ++phase_;
        return kListAgain;
    }
    // An ending is passed on and cuts the list short: 10 in phase 1 gives result_ 10 and phases 2
    // to 5 do not run. A value outside 8 to 14 is stored as 7.
    result_ = IsEnding(value) ? value : kNothing;
    phase_ = phaseStep_ = deathStep_ = 0;
    return kListFinished;
}

std::int32_t TurnResolver::RunListA(float dt)
{
    // No phase here is for deaths alone; the four queue phases settle them after each handled
    // entry. The leader's item and cell event come last, once every arrival has been handled.
    static constexpr PhaseFn kPhases[] = {&TurnResolver::PhaseActed,      &TurnResolver::PhaseTrap,
                                          &TurnResolver::PhaseLandform,   &TurnResolver::PhaseArrival,
                                          &TurnResolver::PhaseLeaderItem, &TurnResolver::PhaseCellEvent};
    return RunList(kPhases, dt);
}

std::int32_t TurnResolver::RunListB(float dt)
{
    // Deaths go first so that actors killed by the action itself are settled before traps,
    // landforms or reactions are worked through.
    static constexpr PhaseFn kPhases[] = {&TurnResolver::PhaseDeaths,    &TurnResolver::PhaseTrap,
                                          &TurnResolver::PhaseLandform,  &TurnResolver::PhaseArrival,
                                          &TurnResolver::PhaseReactions, &TurnResolver::PhaseActed};
    return RunList(kPhases, dt);
}

// ---- Queue phases ----

std::int32_t TurnResolver::RunQueuePhase(std::deque<CActor*>& queue, EntryFn entry, float dt, bool trapPhase)
{
    switch (phaseStep_) {
    case 0:
        while (!queue.empty()) {
            CActor* actor = queue.front();
            queue.pop_front();
            if (!actor || actor->status.hp == 0)
                continue;
            if ((this->*entry)(*actor)) {
                // With nothing to play, the waiting step is skipped, but deaths are still settled,
                // since a handler can record one without queueing an action.
                phaseStep_ = owner_.Actions().QueuedCount() > 0 ? 1 : 2;
                return kAgain;
            }
        }
        return kNothing;
    case 1:
        if (!WaitForQueue(dt))
            return kWait;
        phaseStep_ = 2;
        [[fallthrough]];
    default: {
        // phaseStep_ stays at 2 while the death phase answers wait or again, so the next call
        // comes back here and deathStep_ continues where it stopped.
        std::int32_t deaths = RunDeathPhase(dt);
        if (deaths == kWait || deaths == kAgain)
            return deaths;
        if (deaths == kNothing && trapPhase) {
            // A pit or a warp to the next floor ends the floor right after its trap.
            const std::uint32_t flags = owner_.Run().GetGameFlags();
            // The next dungeon wins when both flags are set. With kNextFloor alone the phase
            // answers 8 + 2 = 10, and the actors still waiting for their traps are dropped.
            if (flags & kNextDungeon)
                deaths = kEndsNextDungeon;
            else if (flags & kNextFloor)
                deaths = kEndsNextFloor;
        }
        phaseStep_ = 0;
        if (deaths == kNothing)
            return kAgain;
        queue.clear();
        return deaths;
    }
    }
}

bool TurnResolver::EndAction(CActor& actor)
{
    actor.EndAction();
    return true;
}

bool TurnResolver::SpringTrap(CActor& actor)
{
    const CDungeonMap* map = owner_.Map();
    const CCell* cell = map ? map->GetCell(actor.cell.x, actor.cell.y) : nullptr;
    IGameObj* item = cell ? cell->Occupant(kGameObjItem) : nullptr;
    IActorItemHost* items = actor.run ? actor.run->items : nullptr;
    // Checked again although ClassifyUnit saw a trap: entries handled in between may have changed
    // the cell or moved the actor. False means no playback and no death check for this entry.
    if (!item || !items || items->FloorItemCategory(item) != kTrapCategory)
        return false;
    owner_.Run().StepOnTrap(item, actor);
    return true;
}

bool TurnResolver::EnterLandform(CActor& actor)
{
    const CDungeonMap* map = owner_.Map();
    const CCell* cell = map ? map->GetCell(actor.cell.x, actor.cell.y) : nullptr;
    IGameObj* landform = cell ? cell->Occupant(kGameObjLandform) : nullptr;
    if (!landform)
        return false;
    landform->OnEnter(&actor);
    return true;
}

bool TurnResolver::Arrive(CActor& actor)
{
    // The room is updated first, then the landform of the previous cell is told the actor left,
    // and AfterMove runs last.
    actor.UpdateRoom();
    const CDungeonMap* map = owner_.Map();
    const CCell* before = map ? map->GetCell(actor.previousCell.x, actor.previousCell.y) : nullptr;
    if (IGameObj* landform = before ? before->Occupant(kGameObjLandform) : nullptr)
        landform->OnLeave(&actor);
    actor.AfterMove();
    return true; // an arrival always plays and checks deaths
}

std::int32_t TurnResolver::PhaseReactions(float dt)
{
    // Reactions are records, not actors: the same shape as the queue phases.
    switch (phaseStep_) {
    case 0:
        while (!reactions_.empty()) {
            // Taken as a copy, because pop_front destroys the queued element before the reaction
            // is executed.
            ReactionInfo reaction = reactions_.front();
            reactions_.pop_front();
            if (!reaction.reactor || reaction.reactor->status.hp == 0)
                continue;
            if (ExecuteReaction(reaction)) {
                phaseStep_ = owner_.Actions().QueuedCount() > 0 ? 1 : 2;
                return kAgain;
            }
        }
        return kNothing;
    case 1:
        if (!WaitForQueue(dt))
            return kWait;
        phaseStep_ = 2;
        [[fallthrough]];
    default: {
        const std::int32_t deaths = RunDeathPhase(dt);
        if (deaths == kWait || deaths == kAgain)
            return deaths;
        phaseStep_ = 0;
        if (deaths == kNothing)
            return kAgain;
        reactions_.clear();
        return deaths;
    }
    }
}

// ---- The leader's arrival (after walks) ----

std::int32_t TurnResolver::PhaseLeaderItem(float dt)
{
    CActor* leader = owner_.GetLeader();
    if (phaseStep_ == 0) {
        // Only a leader who walked this turn picks up what lies underfoot, and not while Berserk.
        // The cell event below has no such Berserk condition.
        if (!owner_.LeaderWalked() || !leader || leader->conditions.IsActive(Berserk) || !owner_.Map())
            return kNothing;
        owner_.Map()->StepOnItem(leader);
        if (owner_.Actions().QueuedCount() == 0)
            return kNothing;
        // Falls through to the wait in the same call, so playback starts without losing a frame.
        // Later calls skip the block above, which keeps StepOnItem from running twice.
        phaseStep_ = 1;
    }
    if (!WaitForQueue(dt))
        return kWait;
    phaseStep_ = 0;
    const std::uint32_t flags = owner_.Run().GetGameFlags();
    if (flags & kNextFloor)
        return kEndsNextFloor;
    if (flags & kReturn)
        return kEndsReturn;
    return kNothing;
}

std::int32_t TurnResolver::PhaseCellEvent(float dt)
{
    CActor* leader = owner_.GetLeader();
    if (phaseStep_ == 0) {
        if (!owner_.LeaderWalked() || !leader || !owner_.Map())
            return kNothing;
        owner_.Map()->TriggerCellEvent(leader);
        if (owner_.Actions().QueuedCount() == 0)
            return kNothing;
        phaseStep_ = 1;
    }
    if (!WaitForQueue(dt))
        return kWait;
    phaseStep_ = 0;
    const std::uint32_t flags = owner_.Run().GetGameFlags();
    // Checked only after the event's actions have played out; the next dungeon takes precedence
    // over a cleared game.
    if (flags & kNextDungeon)
        return kEndsNextDungeon;
    if (flags & kGameClear)
        return kEndsGameClear;
    return kNothing;
}

// ---- Deaths ----

std::int32_t TurnResolver::PhaseDeaths(float dt) { return RunDeathPhase(dt); }

// May alter the record, and a false answer makes RunDeathPhase discard it.
bool TurnResolver::ConfirmDeath(DeadInfo& death) const { return death.victim && death.ConfirmDeath(*death.victim); }

bool TurnResolver::ExecuteReaction(ReactionInfo& reaction) const { return reaction.Execute(*reaction.reactor); }

// Settles all recorded deaths together: step 0 confirms and announces them, 1 plays the demise,
// and 2 reads the flags that may end the floor. With no records it answers kNothing at once, so
// calling it after every entry is cheap.
std::int32_t TurnResolver::RunDeathPhase(float dt)
{
    switch (deathStep_) {
    case 0: {
        if (deaths_.empty())
            return kNothing;
        std::erase_if(deaths_, [this](DeadInfo& death) { return !ConfirmDeath(death); });
        if (CDungeonMap* map = owner_.Map())
            map->ClearActorBlockFlags();
        // Behaviours hear of the confirmed deaths before the demise action is queued, so whatever
        // they queue goes in ahead of it. Actors at 0 HP or unable to act are left out.
        for (IGameObj* object = owner_.Objects().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            auto* actor = static_cast<CActor*>(object);
            if (actor->status.hp != 0 && !(actor->conditions.state & kCannotAct) && actor->GetBehaviour())
                actor->GetBehaviour()->OnDeaths(deaths_);
        }
        if (!deaths_.empty())
            owner_.Actions().PushAction(new CDemiseAction(deaths_, deaths_.front().killer, &owner_.Actions()));
        deathStep_ = owner_.Actions().QueuedCount() > 0 ? 1 : 2;
        return kAgain;
    }
    case 1:
        if (!WaitForQueue(dt))
            return kWait;
        deathStep_ = 2;
        [[fallthrough]];
    default: {
        // Reset before any of the returns below, so the next death phase starts again from
        // confirmation.
        deathStep_ = 0;
        ITurnRunHost& run = owner_.Run();
        // On a boss floor the records must last until CallGoalScript has read them, and it clears
        // them itself. A cleared game is tested there before game over, so it wins when both flags
        // are set.
        if (run.IsBossFloor()) {
            CallGoalScript();
            if (run.GetGameFlags() & kGameClear)
                return kEndsGameClear;
        } else {
            deaths_.clear();
        }
        if (run.GetGameFlags() & kGameOver)
            return kEndsGameOver;
        return kNothing;
    }
    }
}

void TurnResolver::CallGoalScript()
{
    // A flat list of pairs, victim id then killer id, with -1 for no killer: boss 12 killed by 3
    // and boss 15 by nobody give 12, 3, 15, -1. Other victims are left out, and the script is
    // called even when the list is empty.
    std::vector<std::int32_t> values;
    for (const DeadInfo& death : deaths_) {
        if (death.victim && death.victim->status.HasRace(kRaceExtraBoss)) {
            values.push_back(death.victim->GetId());
            values.push_back(death.killer ? death.killer->GetId() : -1);
        }
    }
    // Cleared before the call, so a death recorded during the script stays for the next death
    // phase.
    deaths_.clear();
    owner_.Run().CallIsAchievedGoal(values);
}
