#pragma once
// Sanae, the default kind: every kind without a class of its own fights with her list. It
// holds the leader's attacks at fixed places (the normal strike, the four barrages the
// player fires, the two counters reactions use), and she comes back on a free ReviveTag.

#include "game/actors/IActorImpl.h"

class Sanae : public IActorImpl {
public:
    explicit Sanae(CActor& owner) : IActorImpl(owner) {}
    /// Her standing rows start from the middle of the swing. Entry 0 the normal strike, 1-4
    /// the barrages (normal, spread, burst, transmit), 5 the counter of reaction kind 0, 6 the
    /// counter of reaction kind 1.
    void BuildAttacks() override;
    /// Unless the party is a thief or owes the shop, the first ReviveTag landform of the floor
    /// whose cell holds no actor takes her: she is put there, the tag is retired, a revival is
    /// queued and the death is vetoed.
    bool MayDie(const DeadInfo& death) override;
};
