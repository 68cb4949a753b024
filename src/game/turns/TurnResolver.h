#pragma once
// The consequences of a played action, in a fixed order: end-of-action hooks, traps stepped
// on, landforms entered, arrivals, the item underfoot, the cell event, reactions and deaths.
// The turn manager's part that keeps the queues of actors waiting for these checks, runs them
// as phases of two lists, plays what each queues and confirms the deaths after each of them.

#include "game/actors/DeadInfo.h"
#include "game/actors/ReactionInfo.h"

#include <cstdint>
#include <deque>
#include <vector>

class CActor;
class TurnManager;

class TurnResolver {
public:
    /// What a list run answers.
    enum ListStep : std::int32_t { kListWait = 0, kListAgain = 1, kListFinished = 2 };

    explicit TurnResolver(TurnManager& owner) : owner_(owner) {}

    /// Phase and sub-steps back to 0, no result yet.
    void Reset();
    /// Empties the five queues (the death list stays).
    void ClearQueues();
    /// A new floor: only the death records whose victim is still listed stay (a killer that is
    /// gone is forgotten).
    void KeepListedDeaths();
    /// Before retired actors are destroyed: their records go, and a retired killer is forgotten.
    void ForgetRetired();

    /// After walks: acted, trap, landform, arrival, the leader's item, the cell event.
    std::int32_t RunListA(float dt);
    /// After other actions: deaths, trap, landform, arrival, reactions, acted.
    std::int32_t RunListB(float dt);
    /// -1 none yet, 7 nothing happened, 8-14 the floor ends.
    std::int32_t GetResult() const { return result_; }

    void PushActed(CActor* actor) { acted_.push_back(actor); }
    /// Arrived always; the trap queue when a trap lies under a non-floating actor, else the
    /// landform queue when the cell's landform acts on it. True when either was queued.
    bool ClassifyUnit(CActor* actor);
    /// One record per victim: a second record for the same victim changes nothing. The
    /// victim's HP drops to 0 at once.
    void AddDeadInfo(const DeadInfo& death);
    void AddReaction(const ReactionInfo& reaction) { reactions_.push_back(reaction); }

    const std::vector<DeadInfo>& Deaths() const { return deaths_; }
    std::size_t ArrivedCount() const { return arrived_.size(); }

private:
    static constexpr std::int32_t kPhaseCount = 6; // the seventh, the end, is the runner's
    using PhaseFn = std::int32_t (TurnResolver::*)(float);
    using EntryFn = bool (TurnResolver::*)(CActor&);

    std::int32_t RunList(const PhaseFn* phases, float dt);
    std::int32_t RunQueuePhase(std::deque<CActor*>& queue, EntryFn entry, float dt, bool trapPhase = false);
    std::int32_t RunDeathPhase(float dt);
    bool WaitForQueue(float dt);

    std::int32_t PhaseDeaths(float dt);
    std::int32_t PhaseActed(float dt) { return RunQueuePhase(acted_, &TurnResolver::EndAction, dt); }
    std::int32_t PhaseTrap(float dt) { return RunQueuePhase(traps_, &TurnResolver::SpringTrap, dt, true); }
    std::int32_t PhaseLandform(float dt) { return RunQueuePhase(landforms_, &TurnResolver::EnterLandform, dt); }
    std::int32_t PhaseArrival(float dt) { return RunQueuePhase(arrived_, &TurnResolver::Arrive, dt); }
    std::int32_t PhaseReactions(float dt);
    std::int32_t PhaseLeaderItem(float dt);
    std::int32_t PhaseCellEvent(float dt);

    bool EndAction(CActor& actor);
    bool SpringTrap(CActor& actor);
    bool EnterLandform(CActor& actor);
    bool Arrive(CActor& actor);
    bool LandformActsOn(const CActor& actor) const;
    bool ConfirmDeath(DeadInfo& death) const;
    bool ExecuteReaction(ReactionInfo& reaction) const;
    void CallGoalScript();

    TurnManager& owner_;
    std::int32_t phase_ = 0;
    std::int32_t phaseStep_ = 0;
    std::int32_t deathStep_ = 0;
    std::int32_t result_ = -1;
    std::deque<CActor*> acted_, arrived_, traps_, landforms_;
    std::deque<ReactionInfo> reactions_;
    std::vector<DeadInfo> deaths_;
};
