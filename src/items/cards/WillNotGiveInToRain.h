#pragma once
// Suwako throws frog shots into the air, and they rain on up to twenty random cells within
// three steps of her: whoever stands on a picked cell is hit, friend or foe, Suwako too.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"
#include "items/cards/RainStrike.h"

class WillNotGiveInToRain final : public CAttackCardImpl, public CFriendCardImpl {
public:
    /// The rain reaches this many steps from Suwako.
    static constexpr std::int32_t kReach = 3;

    WillNotGiveInToRain() : CFriendCardImpl(kFriendSuwako) {}
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float t0) override;

    /// (20 per rain level + a tenth of Suwako's base attack), x 1.5 with the spell booster, rounded.
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// The actor on each picked cell, in pick order, whoever it is.
    void GatherTargets(std::vector<CActor*>& out, CActor& striker) override;

    std::int32_t rainLevel = 1;
    std::vector<RainStrike> strikeCells;
};
