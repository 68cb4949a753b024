#pragma once
// The base of the guard robot's three cannon moves: they hit whoever stands on the cells the
// boss marked beforehand (a cell listed twice hits twice), bypassing the hit roll and the
// target's own hit reception, and they are always presented with commands.

#include "game/attacks/CAttackMethod.h"

#include <cstdint>
#include <vector>

class CCell;

class CannonAttack : public CAttackMethod {
public:
    /// The kind of the boss; its cannons never hit an actor of it.
    static constexpr std::int32_t kBossKind = 82;

    CannonAttack(CDungeonMap* map, std::int8_t damageKind);

    /// Stores attacker, target and the command list; empties the results.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// Always true: a cannon move is always presented.
    bool IsVisibleToPlayer() const override { return true; }
    /// Never chosen by weight, never aimed.
    bool CanChoose(IGameObj* object) const override { (void)object; return false; }
    bool CanUseOn(CActor* user, IGameObj* aim) const override { (void)user, (void)aim; return false; }

    /// Fills the list with this move's cells (owner, direction, half-width as the move needs);
    /// true when the list is not empty.
    virtual bool MarkCells(std::vector<CCell*>& cells, CActor& owner, std::int32_t direction,
                           std::int32_t halfWidth) = 0;
    /// The actors on the marked cells, in list order, not of the boss's kind; actors already
    /// down (0 HP) are passed over, so no hit of -1 and no second death. Returns the count.
    std::int32_t CollectTargets();

    /// The boss's marked cells, which the targets are collected from (the boss sets it).
    const std::vector<CCell*>* markedCells = nullptr;
    /// One result per target, in target order.
    std::vector<DamageResult> results;

protected:
    /// A result of `amount` lost HP on the target by the attacker with this move's kinds.
    DamageResult MakeResult(CActor& victim, std::int32_t amount) const;
    /// Idle poses and interrupt steps at 0 for the leader and every target.
    void AddIdleAndInterrupts();
    /// The move's line (the boss's name) and the boss's voice of its specials.
    void AddCannonLine(const char* format, float lineTime, float voiceTime);
    /// A timed step after a hit on the object: a survivor stands again, a victim at 0 HP is
    /// reported dead.
    void AddHitDoneStep(IGameObj* object, bool visible, float time);
    /// The cells of the floor's first room, row by row; empty without a room.
    std::vector<CCell*> FirstRoomCells() const;
    /// Whether the player sees the cell.
    bool SeesCell(const IGameObj* object) const;
};
