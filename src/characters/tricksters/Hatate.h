#pragma once
// Hatate: a tengu who strikes with a camera flash and, at her second and third ranks, may
// photograph an item the player carries, which comes out identified.

#include "game/actors/IActorImpl.h"

class Hatate : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Tengu; her pose and shutter rows; the flash, then Psychography with its rank's weight.
    void BuildAttacks() override;
};
