/*
 * Runs a floor's turns as a state machine that Update advances until a state must wait for a frame
 * or the floor ends. A turn hands out speed to the gauges, lets the leader act, gives actors with
 * spare actions their attacks, gathers the walks into one batch, plays the remaining attacks one
 * by one and then closes the turn. The states share a cursor into the actor list with a fallback
 * successor, the action queue they fill and wait on, and the resolver that handles what followed
 * from an action. Initialize has to run before the first Update.
 */
#include "game/turns/TurnManager.h"

#include "app/GameProgressData.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/CActionManager.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnRunHost.h"

#include <algorithm>
#include <limits>

TurnManager::TurnManager(CActionManager& actions, CGameObjManager& objects, ITurnRunHost& run,
                         Kavra::InputSystem::KaVirtualKey* keys)
    : actions_(actions), objects_(objects), run_(run), keys_(keys)
{
}

namespace {

// The controller's questions, asked only of an actor that has both parts.
std::int32_t DecideAttack(CActor& actor)
{
    // The answer steers the states: 0 is a walk, taken by Moves, and 1 an attack, taken by
    // ExtraActions and Acts. The -1 of an actor lacking a part matches neither, so it is passed
    // over.
    IActorController* controller = actor.GetController();
    IActorImpl* behaviour = actor.GetBehaviour();
    return controller && behaviour ? controller->DecideAttack(*behaviour) : -1;
}

void Move(CActor& actor)
{
    if (IActorController* controller = actor.GetController(); controller && actor.GetBehaviour())
        controller->Move(*actor.GetBehaviour());
}

// An actor that leaves the floor without a death (erased with its kind, gone home) takes what
// it carried along: left in a list nobody reads any more, the items would stay registered with
// no holder until the floor ends.
void DestroyCarriedItems(CActor& actor)
{
    IActorItemHost* items = actor.run ? actor.run->items : nullptr;
    if (!items || !actor.inventory)
        return;
    for (IItemImpl* item : items->InventoryItems(actor))
        items->DestroyItem(item);
}

void Attack(CActor& actor)
{
    if (IActorController* controller = actor.GetController(); controller && actor.GetBehaviour())
        controller->Attack(*actor.GetBehaviour());
}

} // namespace

void TurnManager::AttackAndRecord(CActor& actor)
{
    // All three counts are needed because an action may be queued, join a batch or be applied at
    // once. Comparing the sum before and after tells whether this attack added one, whatever was
    // there already.
    const auto used = [this] { return actions_.QueuedCount() + actions_.BatchCount() + actions_.AppliedAtOnceCount(); };
    const std::size_t before = used();
    Attack(actor);
    // Only an attack that was used counts as acting, whether it was queued to be shown or
    // carried out at once out of sight: the action-end hooks (upkeep, equipment effects) are
    // for actors that did something.
    if (used() > before)
        resolver_.PushActed(&actor);
}

void TurnManager::ListPartyAndDecoys()
{
    // Rebuilt at the start of each stretch of decisions, since actions played in between may have
    // removed a party member or ended a decoy's condition.
    partyAndDecoys_.clear();
    for (IGameObj* object = objects_.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto* actor = static_cast<CActor*>(object);
        if (actor->IsPartyMember() || actor->conditions.IsActive(Scapegoat))
            partyAndDecoys_.push_back(actor);
    }
}

std::int32_t TurnManager::DecideInStretch(CActor& actor)
{
    // Only the choice reads the list: a move or an attack may change what it holds.
    ActorRunContext& run = objects_.ActorKind().run;
    // The run context points at the list only during this one decision. Code that runs at other
    // times finds null there, not a list that may be out of date.
    run.partyAndDecoys = &partyAndDecoys_;
    const std::int32_t answer = DecideAttack(actor);
    run.partyAndDecoys = nullptr;
    return answer;
}

void TurnManager::Initialize(bool resumed, std::int32_t turn)
{
    map_ = objects_.GetMap();
    // The leader is the first actor in the object list; on a floor without actors it is null,
    // which the states test for.
    leader_ = dynamic_cast<CActor*>(objects_.First(kGameObjActor));
    cursor_ = next_ = nullptr;
    turn_ = resumed ? turn : 0;
    // A resumed floor starts at the leader's turn. Going through the turn start would give out
    // speed and call the turn-start hooks a second time for the same turn.
    state_ = resumed ? kLeaderTurn : kTurnStart;
    previousState_ = -1;
    subStep_ = 0;
    noFrameWaited_ = true;
    leaderWalked_ = false;
    resolver_.Reset();
    resolver_.ClearQueues();
    resolver_.KeepListedDeaths();
}

std::int32_t TurnManager::Update(float dt)
{
    // A state answers in one of four ways: wait for the next frame, run me again, end the floor,
    // or the number of the next state. Running again keeps the sub-step, while a change of state
    // sets it to 0. Endings are handed out counted from 0, so kFirstEnding + 2 reaches the caller
    // as 2.
    std::int32_t result = RunState(dt);
    while (result != kWait) {
        if (result == kAgain) {
            result = RunState(dt);
            continue;
        }
        if (result >= kFirstEnding && result <= kLastEnding)
            return result - kFirstEnding;
        previousState_ = state_;
        state_ = result;
        subStep_ = 0;
        if (trace_)
            trace_->push_back(state_);
        result = RunState(dt);
    }
    // Cleared only when control goes back to the caller with the floor still running; TurnEnd
    // reads it to see whether the turn has used a frame.
    noFrameWaited_ = false;
    return kWait;
}

std::int32_t TurnManager::RunState(float dt)
{
    switch (state_) {
    case kTurnStart: return TurnStart(dt);
    case kLeaderTurn: return LeaderTurn(dt);
    case kExtraActions: return ExtraActions(dt);
    case kMoves: return Moves(dt);
    case kActs: return Acts(dt);
    default: return TurnEnd(dt);
    }
}

void TurnManager::ResetGauges()
{
    // Starts after the leader, whose gauge is left alone. A gauge short of a whole action also
    // keeps what it has gathered.
    for (IGameObj* object = leader_ ? CGameObjManager::Next(leader_) : nullptr; object;
         object = CGameObjManager::Next(object))
        if (WholeActions(*object) > 0)
            object->gauge = 0;
}

std::int32_t TurnManager::WholeActions(const IGameObj& object)
{
    // Integer division drops the part short of an action: a gauge of 250 with a unit of 100 holds
    // 2. A unit of 0 or less means the object never has an action.
    return object.gaugeUnit > 0 ? object.gauge / object.gaugeUnit : 0;
}

void TurnManager::SpendAction(IGameObj& object)
{
    // The cost is one constant, while whole actions are counted in the object's own unit. The
    // floor of 0 covers a unit smaller than the cost.
    object.gauge = static_cast<std::int16_t>(std::max(object.gauge - kActionCost, 0));
}

bool TurnManager::IsEligible(const CActor& actor, std::int32_t extra)
{
    // `extra` is the number of whole actions that must remain after this one. With 1 an actor
    // needs two, so it can attack early and still have one for the later states; with 0 a single
    // one is enough.
    return !actor.HasFlags(kGameObjOffMap) && WholeActions(actor) > extra && actor.status.hp != 0;
}

bool TurnManager::IsGone(const CActor* actor) { return !actor || actor->IsRetired() || actor->status.hp == 0; }

CActor* TurnManager::FollowingInList(const CActor* cursor) const
{
    // A retired actor's links lead through the retired list: start again from the head.
    IGameObj* object = (!cursor || cursor->IsRetired()) ? objects_.First(kGameObjActor) : CGameObjManager::Next(cursor);
    return static_cast<CActor*>(object);
}

CActor* TurnManager::NextEligibleActor(const CActor* from, std::int32_t extra) const
{
    // The search begins behind `from` and does not wrap round, so null means that nobody further
    // down the list qualifies.
    for (IGameObj* object = FollowingInList(from); object; object = CGameObjManager::Next(object)) {
        auto* actor = static_cast<CActor*>(object);
        if (IsEligible(*actor, extra))
            return actor;
    }
    return nullptr;
}

bool TurnManager::QueueHasActions() const { return actions_.QueuedCount() > 0 || actions_.BatchCount() > 0; }

bool TurnManager::WaitForQueue(float dt)
{
    // Once everything has played the queue is emptied, so that later QueueHasActions tests see
    // only new actions.
    if (!actions_.Update(dt))
        return false;
    actions_.Clear();
    return true;
}

void TurnManager::AdvanceAfterAction(std::int32_t extra)
{
    // An actor that can still act keeps its place, so one with two actions uses both before the
    // next gets a turn. If it is gone, the successor noted beforehand takes over while it still
    // qualifies; otherwise the search goes on from there.
    if (!IsGone(cursor_)) {
        if (!IsEligible(*cursor_, extra))
            cursor_ = NextEligibleActor(cursor_, extra);
    } else if (next_ && !next_->IsRetired() && IsEligible(*next_, extra)) {
        cursor_ = next_;
    } else {
        cursor_ = NextEligibleActor(next_, extra);
    }
    next_ = cursor_ ? NextEligibleActor(cursor_, extra) : nullptr;
}

// ---- State 0: every actor gains its speed, then hears of the new turn ----

std::int32_t TurnManager::TurnStart(float dt)
{
    switch (subStep_) {
    case 0:
        noFrameWaited_ = true;
        for (IGameObj* object = objects_.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            auto* actor = static_cast<CActor*>(object);
            // Such an actor gains no speed, but it still gets its OnTurnStart below.
            if (actor->conditions.state & kCannotAct)
                continue;
            // An actor that never spends (a partner waiting off the map) stops at the top.
            const std::int32_t gained = actor->gauge + actor->GetSpeed();
            // The gauge has 16 bits: 32700 plus a speed of 100 is held at 32767, where a plain
            // cast would turn it negative.
            actor->gauge = static_cast<std::int16_t>(std::min<std::int32_t>(gained, std::numeric_limits<std::int16_t>::max()));
        }
        cursor_ = static_cast<CActor*>(objects_.First(kGameObjActor));
        subStep_ = 1;
        [[fallthrough]];
    case 1:
        while (cursor_) {
            if (cursor_->status.hp != 0) {
                cursor_->OnTurnStart();
                // What this actor's hook queued is played before the next actor hears of the turn.
                // The successor is noted first, because the playing may retire the cursor, whose
                // links then no longer lead through the living.
                if (QueueHasActions()) {
                    next_ = FollowingInList(cursor_);
                    subStep_ = 2;
                    return kAgain;
                }
            }
            cursor_ = FollowingInList(cursor_);
        }
        return kLeaderTurn;
    default:
        if (!WaitForQueue(dt))
            return kWait;
        cursor_ = cursor_->IsRetired() ? next_ : FollowingInList(cursor_);
        subStep_ = 1;
        return kWait;
    }
}

// ---- State 1: the player's action ----

std::int32_t TurnManager::HandOver()
{
    // While the leader still has an action, only actors with at least two may go before it. Once
    // it has none, anyone with one goes on to the moves. With a null leader the search starts at
    // the head of the list.
    if (leader_ && WholeActions(*leader_) > 0) {
        cursor_ = NextEligibleActor(leader_, 1);
        next_ = cursor_ ? NextEligibleActor(cursor_, 1) : nullptr;
        return kExtraActions;
    }
    cursor_ = NextEligibleActor(leader_, 0);
    next_ = cursor_ ? NextEligibleActor(cursor_, 0) : nullptr;
    return kMoves;
}

std::int32_t TurnManager::LeaderTurn(float dt)
{
    switch (subStep_) {
    case 0:
        if (!leader_ || WholeActions(*leader_) < 1 || leader_->status.hp == 0) {
            // The leader does not act this turn: its last walk is not stepped on again.
            leaderWalked_ = false;
            return HandOver();
        }
        // No input is read for a leader in these conditions. It enters the moves as the first
        // cursor and its controller decides for it, as for the other actors.
        if (leader_->conditions.IsActive(Berserk) || leader_->conditions.IsActive(Hypnotic)) {
            leaderWalked_ = false;
            cursor_ = leader_;
            return kMoves;
        }
        // Done once per action, before the sub-step that is repeated each frame until the input
        // yields one.
        leader_->BeginAction();
        resolver_.Reset();
        subStep_ = 1;
        [[fallthrough]];
    case 1: {
        IActorController* controller = leader_->GetController();
        if (!controller || !keys_ || !controller->HandleInput(*keys_, dt))
            return kWait;
        // Suspending and giving up leave before the gauge is charged, so they do not cost the
        // leader an action.
        const std::uint32_t flags = run_.GetGameFlags();
        if (flags & kSuspend)
            return kFirstEnding + 4;
        if (flags & kGiveUp)
            return kFirstEnding + 5;
        SpendAction(*leader_);
        resolver_.PushActed(leader_);
        const bool queued = QueueHasActions();
        leaderWalked_ = actions_.IsLastConcurrent();
        if (leaderWalked_)
            ClassifyUnit(leader_);
        // The walk stays unplayed in the queue, and Moves adds the others' steps to it and settles
        // the arrivals afterwards. A leader with another action left cannot wait for that: its
        // walk is played and settled on its own first.
        if (WholeActions(*leader_) < 1 && queued && leaderWalked_) {
            // The last walk of the leader's turn plays together with everybody's moves.
            leader_->UpdateRoom();
            return HandOver();
        }
        if (!queued) {
            subStep_ = 4;
            return kAgain;
        }
        subStep_ = 2;
        return kAgain;
    }
    case 2:
        if (!WaitForQueue(dt))
            return kWait;
        // A walk is followed by list A, anything else by list B.
        subStep_ = leaderWalked_ ? 3 : 4;
        return kAgain;
    case 3:
    case 4: {
        const std::int32_t step = subStep_ == 3 ? resolver_.RunListA(dt) : resolver_.RunListB(dt);
        if (step == TurnResolver::kListAgain)
            return kAgain;
        if (step == TurnResolver::kListWait)
            return kWait;
        // A result other than kNothing is itself a state or an ending, so it goes straight to
        // Update.
        if (resolver_.GetResult() != kNothing)
            return resolver_.GetResult();
        if (subStep_ == 4) {
            // The flags for leaving the floor are read only after list B has finished, so the
            // consequences of the action are played out first.
            const std::uint32_t flags = run_.GetGameFlags();
            if (flags & kNextFloor)
                return kFirstEnding + 2;
            if (flags & kNextDungeon)
                return kFirstEnding + 3;
            if (flags & kReturn)
                return kFirstEnding + 6;
        }
        subStep_ = 5;
        return kAgain;
    }
    default:
        return HandOver();
    }
}

// ---- State 2: actors with a spare action act while the leader still holds one ----

std::int32_t TurnManager::ExtraActions(float dt)
{
    switch (subStep_) {
    case 0:
        ListPartyAndDecoys();
        while (cursor_) {
            // Other answers cost nothing here: the actor keeps its actions and may walk with them
            // in Moves.
            if (DecideInStretch(*cursor_) == 1) {
                SpendAction(*cursor_);
                cursor_->BeginAction();
                resolver_.Reset();
                AttackAndRecord(*cursor_);
                subStep_ = QueueHasActions() ? 1 : 2;
                return kAgain;
            }
            cursor_ = NextEligibleActor(cursor_, 1);
            next_ = cursor_ ? NextEligibleActor(cursor_, 1) : nullptr;
        }
        // With its action still unspent the leader goes next, and its hand-over may lead back
        // here. A leader holding two thus acts, lets fast actors attack, then acts again.
        return leader_ && WholeActions(*leader_) > 0 ? kLeaderTurn : kMoves;
    case 1:
        if (!WaitForQueue(dt))
            return kWait;
        subStep_ = 2;
        [[fallthrough]];
    default: {
        const std::int32_t step = resolver_.RunListB(dt);
        if (step == TurnResolver::kListAgain)
            return kAgain;
        if (step == TurnResolver::kListWait)
            return kWait;
        if (resolver_.GetResult() != kNothing)
            return resolver_.GetResult();
        // Unlike AdvanceAfterAction, this moves on even if the actor could attack again, so it
        // does not take several attacks in a row before the others.
        if (!IsGone(cursor_))
            cursor_ = NextEligibleActor(cursor_, 1);
        else
            cursor_ = next_ && !next_->IsRetired() && IsEligible(*next_, 1) ? next_ : NextEligibleActor(next_, 1);
        next_ = cursor_ ? NextEligibleActor(cursor_, 1) : nullptr;
        subStep_ = 0;
        return kAgain;
    }
    }
}

// ---- State 3: every walk of the turn, played as one batch ----

std::uint64_t TurnManager::RouteCellsTaken() const { return map_ ? map_->OpenList.Taken : 0; }

std::int32_t TurnManager::Moves(float dt)
{
    // The sub-steps run in the order 0, 3, 1, 2: prepare, choose the walks over as many frames as
    // needed, play the batch, then settle the arrivals.
    switch (subStep_) {
    case 0:
        resolver_.Reset();
        // ExtraActions arrives with its cursor run out, so the search starts over from the leader,
        // now for anyone with a single action.
        if (!cursor_)
            cursor_ = NextEligibleActor(leader_, 0);
        subStep_ = 3;
        [[fallthrough]];
    case 3: {
        ListPartyAndDecoys();
        std::int32_t choices = 0;
        const std::uint64_t searchedBefore = RouteCellsTaken();
        while (cursor_) {
            // Two budgets spread a large crowd over frames: the number of choices and the route
            // cells searched, the latter measured as growth of a running total. With a limit of 3
            // choices the fourth pass waits, and the cursor still stands on the actor to ask. The
            // test comes before the choice, so one long search may overshoot.
            if (choices++ == kMoveChoicesPerFrame || RouteCellsTaken() - searchedBefore >= kRouteCellsPerFrame)
                return kWait; // the rest of the crowd chooses next frame; nothing has played yet
            // An actor that does not want to walk is not charged; its action is left for Acts.
            if (DecideInStretch(*cursor_) != 0) {
                cursor_ = NextEligibleActor(cursor_, 0);
                continue;
            }
            SpendAction(*cursor_);
            cursor_->BeginAction();
            const GridPoint before = cursor_->cell;
            Move(*cursor_);
            resolver_.PushActed(cursor_);
            // A walk that was dropped (a bound actor only turns) left the actor where it stood:
            // its cell is not arrived at again.
            const bool moved = cursor_->cell.x != before.x || cursor_->cell.y != before.y;
            const bool checks = moved && ClassifyUnit(cursor_);
            // An actor whose arrival needs no check goes on at once, so two actions become two
            // steps in the same batch. If it does need one, the actor stops here, since the
            // arrival is settled only after the batch has played; what it has left goes to Acts.
            if (!checks && IsEligible(*cursor_, 0))
                continue; // its next step joins the walk it queued
            cursor_ = NextEligibleActor(cursor_, 0);
        }
        next_ = nullptr;
        if (!QueueHasActions())
            return kActs;
        subStep_ = 1;
        return kAgain;
    }
    case 1:
        if (!WaitForQueue(dt))
            return kWait;
        subStep_ = 2;
        [[fallthrough]];
    default: {
        const std::int32_t step = resolver_.RunListA(dt);
        if (step == TurnResolver::kListAgain)
            return kAgain;
        if (step == TurnResolver::kListWait)
            return kWait;
        return resolver_.GetResult() != kNothing ? resolver_.GetResult() : kActs;
    }
    }
}

// ---- State 4: every other action, one actor at a time ----

std::int32_t TurnManager::Acts(float dt)
{
    switch (subStep_) {
    case 0:
        // The leader can still hold an action here when it was sent through the moves without
        // input and did not walk; it then goes first.
        cursor_ = leader_ && IsEligible(*leader_, 0) ? leader_ : NextEligibleActor(leader_, 0);
        next_ = cursor_ ? NextEligibleActor(cursor_, 0) : nullptr;
        subStep_ = 1;
        [[fallthrough]];
    case 1:
        ListPartyAndDecoys();
        while (cursor_) {
            // Charged before the question, so a refusal uses up the action too. The same actor is
            // asked again until its gauge runs out, and without the charge an actor that keeps
            // refusing would hold this loop for good.
            SpendAction(*cursor_);
            if (DecideInStretch(*cursor_) == 1) {
                cursor_->BeginAction();
                resolver_.Reset();
                AttackAndRecord(*cursor_);
                subStep_ = QueueHasActions() ? 2 : 3;
                return kAgain;
            }
            if (!IsEligible(*cursor_, 0)) {
                cursor_ = NextEligibleActor(cursor_, 0);
                next_ = cursor_ ? NextEligibleActor(cursor_, 0) : nullptr;
            }
        }
        return kTurnEnd;
    case 2:
        if (!WaitForQueue(dt))
            return kWait;
        subStep_ = 3;
        [[fallthrough]];
    default: {
        const std::int32_t step = resolver_.RunListB(dt);
        if (step == TurnResolver::kListAgain)
            return kAgain;
        if (step == TurnResolver::kListWait)
            return kWait;
        if (resolver_.GetResult() != kNothing)
            return resolver_.GetResult();
        // An actor with actions left attacks again before the cursor moves on.
        AdvanceAfterAction(0);
        subStep_ = 1;
        return kAgain;
    }
    }
}

// ---- State 5: conditions and landforms at turn end, the turn count, due messages ----

void TurnManager::AddTurnToProgress()
{
    if (!map_)
        return;
    GameProgressData& progress = map_->Host().Progress();
    // The floor's turn number comes back with a suspended floor; the run's and the game's
    // totals only grow, so a run of several floors counts every turn of each.
    progress.CurrentFloor.FloorTurn = turn_;
    ++progress.RunState.Turns;
    ++progress.TotalTurns;
}

std::int32_t TurnManager::TurnEnd(float dt)
{
    // Conditions come first (1 and 2), then landforms (3 and 4) and their consequences (5), then
    // the turn count with its messages (6 and 7) and theirs (8), and the clean-up last.
    switch (subStep_) {
    case 0:
        cursor_ = static_cast<CActor*>(objects_.First(kGameObjActor));
        subStep_ = 1;
        // If nothing in the turn had to wait, Update would otherwise run on into the next turn
        // within the same call. The sub-step is already 1, so the next frame continues with the
        // conditions.
        if (noFrameWaited_)
            return kWait; // every turn takes a frame at least
        [[fallthrough]];
    case 1:
        while (cursor_) {
            if (cursor_->status.hp != 0) {
                cursor_->conditions.NotifyTurnEnd();
                if (QueueHasActions()) {
                    // Noted before the queue plays, for the case that the condition's effect
                    // retires this actor.
                    next_ = FollowingInList(cursor_);
                    subStep_ = 2;
                    return kAgain;
                }
            }
            cursor_ = FollowingInList(cursor_);
        }
        subStep_ = 3;
        return kAgain;
    case 2:
        if (!WaitForQueue(dt))
            return kWait;
        cursor_ = cursor_->IsRetired() ? next_ : FollowingInList(cursor_);
        subStep_ = 1;
        return kAgain;
    case 3:
        run_.QueueLandformTurnActions();
        subStep_ = QueueHasActions() ? 4 : 5;
        return kAgain;
    case 4:
        if (!WaitForQueue(dt))
            return kWait;
        subStep_ = 5;
        [[fallthrough]];
    case 5:
    case 8: {
        const std::int32_t step = resolver_.RunListB(dt);
        if (step == TurnResolver::kListAgain)
            return kAgain;
        if (step == TurnResolver::kListWait)
            return kWait;
        if (resolver_.GetResult() != kNothing)
            return resolver_.GetResult();
        // The flags for leaving the floor count only in the second pass, after the turn has been
        // counted and its messages delivered.
        if (subStep_ == 8) {
            const std::uint32_t flags = run_.GetGameFlags();
            if (flags & kNextFloor)
                return kFirstEnding + 2;
            if (flags & kNextDungeon)
                return kFirstEnding + 3;
            subStep_ = 9;
        } else {
            subStep_ = 6;
        }
        return kAgain;
    }
    case 6:
        // Raised before the delivery, so messages due at the number the turn ends on go out now.
        // The resolver is reset for its second run of list B.
        ++turn_;
        AddTurnToProgress();
        resolver_.Reset();
        objects_.DeliverDueMessages(turn_);
        subStep_ = QueueHasActions() ? 7 : 8;
        return kAgain;
    case 7:
        if (!WaitForQueue(dt))
            return kWait;
        subStep_ = 8;
        return kAgain;
    default:
        // The resolver lets go of retired actors before they are freed below, so it keeps no
        // pointers to them.
        resolver_.ForgetRetired();
        for (IGameObj* object = objects_.FirstRetired(); object; object = CGameObjManager::Next(object))
            if (object->GetGameObjType() == kGameObjActor)
                DestroyCarriedItems(*static_cast<CActor*>(object));
        // A concurrent action (an item dropped or thrown, a power on its way) may still move an
        // object retired meanwhile: the retired are freed at a turn's end with none running.
        if (actions_.ConcurrentCount() == 0)
            objects_.DestroyRetired(this);
        // Comes after the freeing and with the new turn number. Actors added here are in the list
        // when the next turn start gives out speed.
        run_.UpdateEnemyPop(turn_);
        return kTurnStart;
    }
}
