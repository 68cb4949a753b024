#pragma once
// The floor's turn scheduler. Every turn each actor gains its speed on its action gauge and
// every action costs 100, so an actor of speed 200 acts twice a turn. The turn manager asks
// the leader's controller for the player's action, lets actors with spare actions act, plays
// every walk of the turn as one batch, then every other action one actor at a time, and ends
// the turn; after each played action its resolver runs the consequences. Update runs once a
// frame and answers -1 while the floor goes on, or the exit flag's bit number that ends it.

#include "game/actors/ITurnHooks.h"
#include "game/turns/TurnResolver.h"

#include <cstdint>
#include <vector>

class CActionManager;
class CActor;
class CDungeonMap;
class CGameObjManager;
class IGameObj;
class ITurnRunHost;

namespace Kavra::InputSystem {
class KaVirtualKey;
}

class TurnManager : public ITurnHooks {
public:
    enum State : std::int32_t { kTurnStart, kLeaderTurn, kExtraActions, kMoves, kActs, kTurnEnd };
    /// Handler results besides the next state: wait a frame, run again, nothing happened, and
    /// the first of the floor-ending results (8 + the exit flag's bit number).
    static constexpr std::int32_t kWait = -1, kAgain = 6, kNothing = 7, kFirstEnding = 8, kLastEnding = 14;
    static constexpr std::int16_t kActionCost = 100;
    /// The most actors asked for their move in one frame: a crowd's moves are chosen over
    /// several frames (each choice sees what the ones before it left, as in one frame), so
    /// that no frame of a crowded floor runs long; a usual floor chooses in one.
    static constexpr std::int32_t kMoveChoicesPerFrame = 200;
    /// The most route search work (cells taken off its open list) the choices of one frame
    /// begin: around a crowded party each search crosses the crowd and takes a thousand cells
    /// or more, and a few dozen of them fill a frame. A usual turn takes a few thousand.
    static constexpr std::uint64_t kRouteCellsPerFrame = 20000;

    /// Over the run's queue, object lists (whose map is the floor's), dungeon run and the keys
    /// the player's controller reads (null: the leader's input never comes).
    TurnManager(CActionManager& actions, CGameObjManager& objects, ITurnRunHost& run,
                Kavra::InputSystem::KaVirtualKey* keys = nullptr);

    /// A floor begins: the leader is the first listed actor; a resumed floor starts with the
    /// leader's action at the saved turn, a new one with a turn start at turn 0.
    void Initialize(bool resumed, std::int32_t turn);
    /// One frame; -1 while the floor goes on, else the eGameFlags bit number that ends it.
    std::int32_t Update(float dt);

    // ITurnHooks
    void AddDeadInfo(const DeadInfo& death) override { resolver_.AddDeadInfo(death); }
    void AddReaction(const ReactionInfo& reaction) override { resolver_.AddReaction(reaction); }
    /// Every actor after the leader holding a whole action gets gauge 0.
    void ResetGauges() override;
    bool ClassifyUnit(CActor* actor) override { return actor && resolver_.ClassifyUnit(actor); }
    std::int32_t GetTurnNumber() const override { return turn_; }

    /// The first listed actor after `from` (from the head for null; from the head too for an
    /// actor no longer listed) that is on the map, alive and holds more than `extra` whole
    /// actions; null when none.
    CActor* NextEligibleActor(const CActor* from, std::int32_t extra) const;
    static bool IsEligible(const CActor& actor, std::int32_t extra);
    static std::int32_t WholeActions(const IGameObj& object);
    /// gauge -= 100, not below 0.
    static void SpendAction(IGameObj& object);

    std::int32_t GetState() const { return state_; }
    /// Appends every state entered from now on to the list (null: stops).
    void TraceStates(std::vector<std::int32_t>* trace) { trace_ = trace; }
    CActor* GetLeader() const { return leader_; }
    bool LeaderWalked() const { return leaderWalked_; }
    TurnResolver& Resolver() { return resolver_; }
    CActionManager& Actions() { return actions_; }
    CGameObjManager& Objects() { return objects_; }
    CDungeonMap* Map() const { return map_; }
    ITurnRunHost& Run() { return run_; }

private:
    std::int32_t RunState(float dt);
    std::int32_t TurnStart(float dt);
    std::int32_t LeaderTurn(float dt);
    std::int32_t ExtraActions(float dt);
    std::int32_t Moves(float dt);
    /// The route search work done on the floor so far (0 without a map).
    std::uint64_t RouteCellsTaken() const;
    std::int32_t Acts(float dt);
    std::int32_t TurnEnd(float dt);

    std::int32_t HandOver();
    bool WaitForQueue(float dt);
    bool QueueHasActions() const;
    /// The actor's controller attacks; the actor joins the acted queue when that posted an action.
    void AttackAndRecord(CActor& actor);
    /// Lists the party members and the decoys for the stretch of choices that begins: nothing
    /// in it hits anyone or changes sides, so each choice reads the list, not the crowd.
    void ListPartyAndDecoys();
    /// The actor's controller chooses between attacking (1) and moving (0) on that list.
    std::int32_t DecideInStretch(CActor& actor);
    /// The next actor of the list after the cursor, safe when the cursor left the list.
    CActor* FollowingInList(const CActor* cursor) const;
    /// After the cursor's action: a living, listed cursor moves on to the next eligible actor
    /// when it is no longer eligible itself; a dead one is replaced by the remembered next.
    void AdvanceAfterAction(std::int32_t extra);
    static bool IsGone(const CActor* actor);
    void AddTurnToProgress();

    CActionManager& actions_;
    CGameObjManager& objects_;
    ITurnRunHost& run_;
    Kavra::InputSystem::KaVirtualKey* keys_;
    CDungeonMap* map_ = nullptr;
    CActor* leader_ = nullptr;
    CActor* cursor_ = nullptr;
    CActor* next_ = nullptr;
    std::int32_t turn_ = 0;
    std::int32_t state_ = kTurnStart;
    std::int32_t previousState_ = -1;
    std::int32_t subStep_ = 0;
    bool noFrameWaited_ = true;
    bool leaderWalked_ = false;
    std::vector<std::int32_t>* trace_ = nullptr;
    std::vector<CActor*> partyAndDecoys_;
    TurnResolver resolver_{*this};
};
