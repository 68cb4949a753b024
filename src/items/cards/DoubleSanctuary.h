#pragma once
// Reimu's card of the double barrier: every enemy on the eight cells around her is struck,
// diagonal neighbours too, whatever walls stand between.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

class DoubleSanctuary final : public CAttackCardImpl, public CFriendCardImpl {
public:
    DoubleSanctuary();

    std::int32_t GetRangeType() const override { return kRangePassage; }
    std::int32_t GetShapeFlags() const override { return 0; }
    /// 50-80 (doubled by the card orb) plus half of Reimu's base attack, x 1.5 with the spell
    /// booster, rounded.
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// The enemies on Reimu's eight neighbouring cells, in direction order.
    void GatherTargets(std::vector<CActor*>& out, CActor& striker) override;

    /// The barriers rise over Reimu, then the struck enemies take their hits.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
