#pragma once
// Reimu's dragon-slaying card: everyone within three steps of her (the leader and the other
// partner too) takes a heavy blow that halves with each step of distance.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

class DragonKiller final : public CAttackCardImpl, public CFriendCardImpl {
public:
    /// How far the blow reaches (steps, Manhattan).
    static constexpr std::int32_t kReach = 3;

    DragonKiller();

    std::int32_t GetRangeType() const override { return kRangeRoom; }
    std::int32_t GetShapeFlags() const override { return 0; }
    /// Half of Reimu's base attack plus 150 (300 with the card orb), truncated.
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// Every actor but Reimu within the reach, row by row.
    void GatherTargets(std::vector<CActor*>& out, CActor& striker) override;
    /// The power halved per step beyond the first, x 1.5 with the spell booster, through the
    /// defender's rates (0 against Invincible, x 0.3 against a boss); Bagua does not double it.
    void MakeHitRequest(DamageRequest& out, CActor& striker, CActor& target) override;

    /// The dragon rises over Reimu, then everyone in reach takes the blow.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
