#pragma once
// Letty: a winter spirit who strikes with snow and calls a cold wave on all she sees.

#include "game/actors/IActorImpl.h"

class Letty : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    void BuildAttacks() override;
};
