#pragma once
// Riduzi's laser: from the cell in front of her to the edge of the floor, through walls, one
// cell wide (the two stronger cards widen it). Everyone on it is struck, friend or foe; on an
// ordinary floor the walls along it are dug open; the items on it are destroyed. It costs her a
// share of her current HP, which also feeds its power, and never kills her.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

#include "game/objects/FloatPoint.h"

#include <climits>

class CEffect;
class IGameObj;

class MasterSpark : public CAttackCardImpl, public CFriendCardImpl {
public:
    MasterSpark() : CFriendCardImpl(kFriendRiduzi) {}
    std::int32_t GetRangeType() const override { return kRangeLine; }
    std::int32_t GetShapeFlags() const override { return 1; }
    std::int32_t GetReach() const override { return INT_MAX; }
    bool HitsEveryone() const override { return true; }
    /// (10-20 + the HP cost) x 1, or 2 with the card's orb, + 0.5 with the spell booster.
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// The beam and its head on Riduzi's cell, turned to her facing; always 2.1333333 s.
    float PlayEffect(CCommandController& commands, CActor& striker, float time) override;
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float t0) override;

    /// The share of Riduzi's current HP the laser costs: a fifth, rounded down.
    virtual std::int32_t GetHpCost(const CActor& riduzi) const;
    /// Cells on each side of the line, counting the line: the beam is twice this less one wide.
    virtual std::int32_t GetBeamWidth() const { return 1; }
    /// The actors and floor items on the beam: per line cell, from the cell in front of Riduzi to
    /// the grid's edge, the cell's occupant, then its side cells one way and the other.
    void CollectBeamTargets(std::vector<CActor*>& actors, std::vector<IGameObj*>& items, const CActor& riduzi) const;
    /// On a Normal floor, timed at the time: the walls along the beam dug open, the line's last
    /// cell (at the grid's edge) left as it is.
    void QueueBeamDigging(CCommandController& commands, const CActor& riduzi, float time) const;
    /// A timed step that destroys the floor item (looked up again then; gone already, it is
    /// skipped), unless it holds this card.
    void QueueItemRemoval(CCommandController& commands, IGameObj* item, float time) const;

protected:
    /// Places one of the beam's pictures on Riduzi's cell, turned to her facing.
    static CEffect* BeamEffect(CActor& riduzi, std::int32_t id, FloatPoint scale, FloatPoint anchor, bool screen);
    /// The beam (scaled 5 x `width`) and its head, with the laser's sound, at the time.
    static void QueueBeam(CCommandController& commands, CActor& riduzi, float time, float width, float head);
    /// The multiplier of the card's orb and the spell booster: 1 or 2, plus 0.5.
    float OrbFactor() const;
    /// The length of every laser scene.
    static constexpr float kSceneLength = 2.1333333f;
};
