#pragma once
// Kogasa: she hunts the nearest enemy she sees that is not a decoy and not already unhinged,
// and surprises it from beside it. With no such enemy in sight she fights as a plain kind.

#include "game/actors/IActorImpl.h"

class Kogasa : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Specter; her surprise rows; the strike, then SurpriseRaid (never chosen by weight).
    void BuildAttacks() override;
    /// The plain targets, then her quarry, which becomes the chosen target.
    void GatherTargets() override;
    /// Her quarry: surprised when beside her, else nothing this turn (false). Any other
    /// target: the plain attack.
    bool Attack() override;

    /// The quarry of the last gathering, or null.
    const IGameObj* Quarry() const { return quarry_; }

private:
    /// The nearest enemy in her sight (Chebyshev, the first in the actor list on ties) that is
    /// alive and neither a decoy nor unhinged, or null.
    CActor* FindQuarry() const;

    IGameObj* quarry_ = nullptr;
};
