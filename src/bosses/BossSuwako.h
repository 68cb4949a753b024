#pragma once
// The boss Suwako: an ordinary enemy in everything but her list, a god and a boss whose rain
// of frog shots is chosen almost every time it can reach.

#include "game/actors/IActorImpl.h"

class BossSuwako : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// God and ExtraBoss; the plain strike, then the rain (weight 99).
    void BuildAttacks() override;
};
