#pragma once
// Nue: a specter who strikes with her trident and, from her third rank on, sows the seed of
// mystery that turns her victim into a yukkuri.

#include "game/actors/IActorImpl.h"

class Nue : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Specter; the trident, then Mutation with its rank's weight.
    void BuildAttacks() override;
};
