#pragma once
// The forgetting trap: the names of identified kinds are forgotten, unless the player wears
// a Recording ability.

#include "items/CTrapImpl.h"

class CForgettingTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;

    /// Every identified kind shows its appearance name again; loose weapons and shields are
    /// forgotten.
    static void ForgetNames();
};
