#pragma once
// Flandre: a floating boss-race fighter. Whenever an item worth anything lies near her she
// fills her surroundings with a wave of destruction that hurts everyone near (allies too) and
// turns those items into junk; otherwise she fights, sometimes sweeping fire ahead of her.

#include "game/actors/IActorImpl.h"

class Flandre : public IActorImpl {
public:
    explicit Flandre(CActor& owner) : IActorImpl(owner) {}

    /// Boss, permanent Float, water, row 25 and standing rows at 12 frames per second;
    /// [0] FlanAttack, [1] DestructionWave, [2] Laevatain.
    void BuildAttacks() override;
    /// 1 when an item lies in the wave's range, else the default test.
    std::int32_t CanAttackNow() override;
    /// The normal attack when she must; the wave when an item lies in its range; else the
    /// default attack.
    bool Attack() override;

    /// An item the wave would turn to junk lies within sight range 1 of her.
    bool ItemInWaveRange() const;
};
