#pragma once
// Kanako: a god whose only attack is her pillar-dropping strike.

#include "game/actors/IActorImpl.h"

class Kanako : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// God; KanakoAttack as the normal attack, no specials.
    void BuildAttacks() override;
};
