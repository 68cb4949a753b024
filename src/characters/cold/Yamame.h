#pragma once
// Yamame: she spreads two viruses, the weakening one only from her fourth rank on.

#include "game/actors/IActorImpl.h"

class Yamame : public IActorImpl {
public:
    using IActorImpl::IActorImpl;
    ~Yamame() override = default;

    void BuildAttacks() override;
};
