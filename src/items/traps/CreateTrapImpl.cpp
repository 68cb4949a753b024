// The trap factory: one class per kind, in kind order.
#include "items/traps/CBlastTrap.h"
#include "items/traps/CBlowTrap.h"
#include "items/traps/CConfusionTrap.h"
#include "items/traps/CDrunkenTrap.h"
#include "items/traps/CFallingTrap.h"
#include "items/traps/CForgettingTrap.h"
#include "items/traps/CHungerTrap.h"
#include "items/traps/CIncinerationTrap.h"
#include "items/traps/CInvocationTrap.h"
#include "items/traps/CLandMineTrap.h"
#include "items/traps/CLegHoldTrap.h"
#include "items/traps/CPitfallTrap.h"
#include "items/traps/CPoisonTrap.h"
#include "items/traps/CRealizationTrap.h"
#include "items/traps/CRottenTrap.h"
#include "items/traps/CRustTrap.h"
#include "items/traps/CSlipOnTrap.h"
#include "items/traps/CSlowTrap.h"
#include "items/traps/CSukimaTrap.h"
#include "items/traps/CTabooTrap.h"
#include "items/traps/CWarpTrap.h"
#include "items/traps/CWonderTrap.h"

namespace {

// Gives every trap class a plain function with the same signature, so that their addresses fit in
// one table. The object comes from new, and the caller takes it over.
template <class T>
CTrapImpl* Make()
{
    return new T;
}

using Maker = CTrapImpl* (*)();
// The position in the table is the kind: 0 makes a CLandMineTrap, 16 a CSukimaTrap, 19 a
// CWonderTrap. Inserting or swapping entries changes what every shifted kind number creates.
constexpr Maker kMakers[kTrapKinds] = {
    Make<CLandMineTrap>, Make<CHungerTrap>,      Make<CPoisonTrap>,       Make<CConfusionTrap>, Make<CSlowTrap>,
    Make<CBlastTrap>,    Make<CBlowTrap>,        Make<CRottenTrap>,       Make<CPitfallTrap>,   Make<CSlipOnTrap>,
    Make<CRustTrap>,     Make<CInvocationTrap>,  Make<CFallingTrap>,      Make<CDrunkenTrap>,   Make<CRealizationTrap>,
    Make<CIncinerationTrap>, Make<CSukimaTrap>,  Make<CWarpTrap>,         Make<CForgettingTrap>, Make<CWonderTrap>,
    Make<CTabooTrap>,    Make<CLegHoldTrap>,
};

} // namespace

// Both bounds are tested before the table is read, so a negative kind or one from kTrapKinds
// upwards answers null.
CTrapImpl* CreateTrapImpl(std::int32_t kind)
{
    return kind >= 0 && kind < kTrapKinds ? kMakers[kind]() : nullptr;
}
