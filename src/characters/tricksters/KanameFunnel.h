#pragma once
// KanameFunnel: a floating keystone turret that fires its beam down a line whenever it can.
// The boss Tenshi summons it; it may stand as any enemy too.

#include "game/actors/IActorImpl.h"

class KanameFunnel : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Float with its own length; water; standing rows at 10 frames per second; the strike,
    /// then FunnelBeam.
    void BuildAttacks() override;
};
