#pragma once
// The guard robot's dash toward its goal: it jumps along its facing over whatever blocks it
// (walls included), blowing living actors on the way aside, and lands on the first cell it may
// enter or on the goal's row or column. An actor holding the goal is moved to the nearest free
// cell, so the boss lands there without sharing it.

#include "game/attacks/CAttackMethod.h"
#include "game/objects/GridPoint.h"

class CCell;

class Hiboost : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 168;

    Hiboost(CDungeonMap* map, GridPoint goal);

    /// 168 (ハイブースト).
    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    /// Only the boss's own rules queue it.
    bool CanChoose(IGameObj* object) const override { (void)object; return false; }
    /// The boss's cell or a cell of the dash line is seen.
    bool IsVisibleToPlayer() const override;
    /// The dash: blow-outs, the move, its flame and flight (or the move at once when unseen).
    void Present() override;

    /// Set by the last dash: the boss stands on the goal (an actor holding it was moved aside).
    bool reachedGoal = false;

private:
    /// Walks the dash line from the attacker's cell; the landing cell, or null when the floor's
    /// edge comes first. With blow, actors in the way are blown aside.
    CCell* WalkDash(bool blow, std::vector<CCell*>* passed) const;
    /// Whether the cell lies on the goal's row or column for the facing.
    bool OnGoalLine(const CCell& cell, std::int32_t facing) const;
    /// Whether the dash in the facing ends on the cell: its goal line, where the boss may stand.
    bool LandsOn(const CCell& cell, std::int32_t facing) const;
    /// Moves another actor standing on the goal to the nearest free cell; that actor, or null
    /// when none stood there or no cell was free.
    IGameObj* ClearGoal(CCell& goal) const;

    GridPoint goal_;
};
