#pragma once
// Reimu: as an enemy she strikes, and now and then seals everyone in sight with her light
// orbs; as a partner or a neutral character she only strikes (her cards are the player's).
// A Reimu made a boss of the floor (ExtraBoss) fights everyone but Medicine.

#include "game/actors/IActorImpl.h"

class Reimu : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// An enemy: her casting rows 25 (once) and 26 (held), [0] the strike, [1] the sealing.
    /// Any other owner: the strike alone, the rows as they are.
    void BuildAttacks() override;
    /// With ExtraBoss every actor but a Medicine at priority 3; otherwise the plain filter.
    bool FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const override;
    /// Only the plain filter keeps her to the party and its decoys.
    bool AimsAtPartyAndDecoysOnly() const override;

    /// The casting rows: 8 pictures of the special page once, then its last two looping.
    static constexpr std::int32_t kCastRow = 25, kHoldRow = 26;
};
