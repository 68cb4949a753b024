#pragma once
// The player's own attack card: a rain of eighteen stars, and every enemy in the user's room
// (or next to it in a corridor) takes 30 to 50 fixed damage, rolled for each one.

#include "items/cards/CAttackCardImpl.h"

class GuestStarOfMidday final : public CAttackCardImpl {
public:
    std::int32_t GetRangeType() const override { return kRangeRoom; }
    std::int32_t GetShapeFlags() const override { return 0; }
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// As the default, with the floor's leader as the striker of every hit.
    void ApplyHits(std::vector<DamageResult>& out, CActor& striker, const std::vector<CActor*>& targets) override;
    /// The stars; the length of the rain.
    float PlayEffect(CCommandController& commands, CActor& striker, float time) override;
};
