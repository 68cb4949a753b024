#pragma once
// Kisume: a Specter with the plain strike whose standing rows play fast; at Rank06 they show
// eight frames of their own, more slowly.

#include "characters/plain/PlainCharacter.h"

class Kisume : public PlainCharacter {
public:
    static const PlainBuild Build;

    explicit Kisume(CActor& owner) : PlainCharacter(owner, Build) {}

    void BuildAttacks() override;
};
