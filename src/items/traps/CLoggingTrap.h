#pragma once
// The trap kinds whose effects are not built yet (items on the actor, scattering, moving the
// actor, changing the floor). Their springing is marked: the caught line, a debug line naming
// the kind, and the break roll. Each kind keeps its own class so the factory is final.

#include "items/traps/CBlastTrap.h"

class CLoggingTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};

/// The marked springing every kind here shares.
bool LogUnbuiltTrap(CTrapImpl& trap, CCommandController* commands, CActor* actor);

class CRottenTrap : public CLoggingTrap {};
class CPitfallTrap : public CLoggingTrap {};
class CSlipOnTrap : public CLoggingTrap {};
class CRustTrap : public CLoggingTrap {};
class CInvocationTrap : public CLoggingTrap {};
class CRealizationTrap : public CLoggingTrap {};
class CForgettingTrap : public CLoggingTrap {};
class CWonderTrap : public CLoggingTrap {};
class CTabooTrap : public CLoggingTrap {};

/// Shown from the moment it is made.
class CSukimaTrap : public CLoggingTrap {
public:
    bool LoadParams() override;
};

/// A gust that always springs and never breaks; shown from the moment it is made.
class CWarpTrap : public CBlastTrap {
public:
    bool LoadParams() override;
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
