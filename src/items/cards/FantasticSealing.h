#pragma once
// Reimu's card of the seven light orbs: they circle her, swell out and strike every enemy and
// neutral character in her room (or next to her in a corridor). The orbs' flight is also the
// presentation of her own sealing skill.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

class FantasticSealing final : public CAttackCardImpl, public CFriendCardImpl {
public:
    FantasticSealing();

    std::int32_t GetRangeType() const override { return kRangeRoom; }
    std::int32_t GetShapeFlags() const override { return 0; }
    /// 30-50 (doubled by the card orb) plus a quarter of Reimu's attack power, x 1.5 with the
    /// spell booster, rounded.
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// The orbs' flight; its length.
    float PlayEffect(CCommandController& commands, CActor& striker, float time) override;
    float GetEffectDelay() const override { return kSealingLength; }

    /// The strike from Reimu; she idles and the camera returns 0.3 s after the orbs' hits.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// How long the orbs fly before they strike.
    static constexpr float kSealingLength = 2.1333333f;
};

/// The light orbs around the caster from the time: the sealing circle under it, seven orbs
/// (each with a glow, in colours of their own) spun round it on a widening, narrowing and
/// bursting circle, and their sound; the length of the flight, after which they strike.
float QueueFantasticSealingEffect(CActor& caster, CCommandController& commands, float time);
