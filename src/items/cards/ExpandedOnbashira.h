#pragma once
// Kanako's rain of onbashira: nineteen pillars fall around her and every enemy she can see
// nearby (her room and its border, or her eight neighbours in a corridor) is struck.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

class ExpandedOnbashira final : public CAttackCardImpl, public CFriendCardImpl {
public:
    ExpandedOnbashira() : CFriendCardImpl(kFriendKanako) {}
    std::int32_t GetRangeType() const override { return kRangeRoom; }
    std::int32_t GetShapeFlags() const override { return 0; }
    /// (40-60 + a quarter of Kanako's base attack) x 1, or 2 with the card's orb, + 0.5 with
    /// the spell booster.
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// The enemies among the actors Kanako sees nearby, in the order the map gives them.
    void GatherTargets(std::vector<CActor*>& out, CActor& striker) override;
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float t0) override;

    /// The falling pillars, their sounds and their impacts around Kanako from the time.
    static void QueueOnbashiraRain(CCommandController& commands, CActor& kanako, float time);
};
