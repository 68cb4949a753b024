#pragma once
// Kyouko: as an able enemy she walks to items lying near her and, standing on one, slings it
// at the best target in reach. What the item does then depends on what it is and on chance.

#include "game/actors/IActorImpl.h"

class CItem;

class Kyouko : public IActorImpl {
public:
    explicit Kyouko(CActor& owner) : IActorImpl(owner) {}

    /// Ear and Specter, row 25; [0] the strike, [1] CSlingItem with her rank's reach.
    void BuildAttacks() override;
    /// 1 when an item she may sling lies on her cell and, able, she has someone to sling it
    /// at; else the default test (she then moves as a plain enemy).
    std::int32_t CanAttackNow() override;
    /// Not able: the normal attack. Able on a slingable item: slings it at the best target in
    /// reach (nearest, then by priority; decoys she sees come first); false with none.
    /// Otherwise the default attack.
    bool Attack() override;
    /// Able and not on a slingable item: the nearest slingable item in sight from which her
    /// sling would reach someone (one step further when she may not enter its cell), the first
    /// listed on a tie. Else the default goal.
    CCell* PathGoal() const override;

    /// The floor item on her cell she may sling, or null.
    CItem* SlingableItemHere() const;
    /// Whom her sling would strike from the cell: the best target in its reach, or null.
    IGameObj* SlingTarget(GridPoint from) const;
};
