#pragma once
// Toziko: a floating Spirit who may cross water and fights only with her lightning arrows;
// her standing rows loop eight pictures of their own.

#include "characters/plain/PlainCharacter.h"

class Toziko : public PlainCharacter {
public:
    static const PlainBuild Build;

    explicit Toziko(CActor& owner) : PlainCharacter(owner, Build) {}

    /// Float, Spirit, water; the eight-picture standing rows; the lightning arrows of her rank.
    void BuildAttacks() override;
};
