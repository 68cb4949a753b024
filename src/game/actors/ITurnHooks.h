#pragma once
// What the floor objects, attacks and conditions ask of the turn loop while they play a
// turn: record a possible death and a reaction for the turn's resolution, restart every
// action gauge, queue a moved actor for its arrival checks, and the current turn number. The
// turn manager implements it.

#include <cstdint>

class CActor;
struct DeadInfo;
struct ReactionInfo;

class ITurnHooks {
public:
    virtual ~ITurnHooks() = default;

    /// Queues a possible death; the death phase asks the record whether it stands.
    virtual void AddDeadInfo(const DeadInfo& death) = 0;
    /// Queues a reaction (a counter-attack or a drop) to run after the current action.
    virtual void AddReaction(const ReactionInfo& reaction) = 0;
    /// Every actor after the leader that holds a whole action loses it (gauge 0): the leader,
    /// saved from death, acts next.
    virtual void ResetGauges() = 0;
    /// Queues an actor that has moved (or been moved) for the arrival checks; true when a trap
    /// or landform check was queued for it too.
    virtual bool ClassifyUnit(CActor* actor) = 0;
    /// The current turn number of the run.
    virtual std::int32_t GetTurnNumber() const = 0;
};
