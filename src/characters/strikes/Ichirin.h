#pragma once
// Ichirin: only strikes, built as Akyu is. Her class carries one operation of its own, which
// does nothing.

#include "characters/plain/PlainCharacter.h"

class Ichirin : public PlainCharacter {
public:
    explicit Ichirin(CActor& owner) : PlainCharacter(owner, PlainCharacter::Akyu) {}

    /// Nothing.
    virtual void Idle() {}
};
