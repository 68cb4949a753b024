#pragma once
// Kanako's meteoric onbashira: three giant pillars fall as meteors around the one who declared
// the card, and three random enemies of the floor (six with the card's orb, the same one
// possibly again) are struck, each hit taking effect at once so that repeated hits add up.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

#include "game/objects/FloatPoint.h"

class MeteoricOnbashira final : public CAttackCardImpl, public CFriendCardImpl {
public:
    MeteoricOnbashira() : CFriendCardImpl(kFriendKanako) {}
    std::int32_t GetRangeType() const override { return kRangeRoom; }
    std::int32_t GetShapeFlags() const override { return 0; }
    /// (60-80 + half Kanako's base attack, rounded) x 1.5 with the spell booster.
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// Picks, with repetition, from the floor's enemies in list order: 3, or 6 with the orb.
    void GatherTargets(std::vector<CActor*>& out, CActor& striker) override;
    /// As the default line, with the result applied now instead of at the time.
    void QueueHitLog(CCommandController& commands, const DamageResult& result, float time) override;
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float t0) override;

    /// One meteor falling beside the actor (its drawn position plus the offset) from the time.
    static void QueueMeteor(CCommandController& commands, CActor& actor, float time, FloatPoint offset);
};
