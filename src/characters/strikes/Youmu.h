#pragma once
// Youmu: a half-phantom swordswoman whose only attack is her two swords.

#include "game/actors/IActorImpl.h"

class Youmu : public IActorImpl {
public:
    explicit Youmu(CActor& owner) : IActorImpl(owner) {}

    /// Race Spirit; the list holds TwoSwords alone.
    void BuildAttacks() override;
};
