#pragma once
// The base of the trap kinds with the two flags items touch. It stands in for the trap kinds
// until the trap effects exist: every trap kind is this class, and springing or missing only
// logs a line naming the trap.

#include "items/CPlainItemImpl.h"

#include <cstdint>

class CTrapImpl : public CPlainItemImpl {
public:
    enum Kind : std::int16_t { kSukimaTrap = 16, kWarpTrap = 17 };

    /// Warp and Sukima traps lie revealed from the start; the others hidden.
    bool LoadParams() override;

    /// Fills the command list with what the trap does to the actor when it springs; the
    /// stand-in logs "<trap>を、ふんでしまった！" and answers true.
    virtual bool Trigger(CCommandController* commands, CActor* actor);
    /// The line of a trap that does not spring ("<trap>は、作動しなかった。").
    virtual bool Miss(CCommandController* commands, CActor* actor);

    /// The two builders of the step action: `actor` is the CActor* the trap acts on.
    bool TriggerStep(CCommandController& commands, std::intptr_t actor);
    bool MissStep(CCommandController& commands, std::intptr_t actor);

    std::uint8_t revealed = 0;
    std::uint8_t forced = 0;
};

/// Whether the trap springs: always on a fixed floor, else a roll against its chance. The
/// stand-in has no chances yet and answers true.
bool RollTrigger(CTrapImpl* trap, CActor* actor);
