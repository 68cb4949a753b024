#pragma once
// Mokou: kicks with fire, strikes critically, and as an able enemy may rise again from death
// (21 in 100, always when Unhinged).

#include "game/actors/IActorImpl.h"

class Mokou : public IActorImpl {
public:
    /// The revival's chance: a roll of 1-100 at least this.
    static constexpr std::int32_t kLowestReviving = 80;

    explicit Mokou(CActor& owner) : IActorImpl(owner) {}

    /// Race Exocet; the fire kick and the critical strike.
    void BuildAttacks() override;
    /// An able enemy that wins the roll (or is Unhinged) is revived in flames with her full
    /// strength, and the death is vetoed.
    bool MayDie(const DeadInfo& death) override;
};
