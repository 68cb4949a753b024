/*
 * Turns a kind number into a new condition object through a table of function pointers indexed by
 * kind. Two small templates supply the entries: one for kinds served by TableCondition, one for
 * kinds with a class of their own. The table is built at compile time, so a lookup depends on no
 * start-up order. The objects come back unbound and unstarted; ConditionController::Make takes
 * ownership and calls Init.
 */
#include "game/actors/Condition.h"
#include "game/actors/ArmorCondition.h"
#include "game/actors/CounterCondition.h"
#include "game/actors/DisguiseCondition.h"
#include "game/actors/FloatCondition.h"
#include "game/actors/HibernationCondition.h"
#include "game/actors/InvincibleCondition.h"
#include "game/actors/PaceCondition.h"
#include "game/actors/RevivalCondition.h"
#include "game/actors/SleepCondition.h"
#include "game/actors/TorporCondition.h"
#include "game/actors/DozingExCondition.h"
#include "game/actors/NeurotoxinCondition.h"
#include "game/actors/HypnoticCondition.h"
#include "game/actors/FlaccidCondition.h"
#include "game/actors/StealthExCondition.h"
#include "game/actors/StarvationCondition.h"
#include "game/actors/DebilityCondition.h"
#include "game/actors/FreezeCondition.h"
#include "game/actors/LightSleepCondition.h"
#include "game/actors/TripCondition.h"
#include "game/actors/ShelteredCondition.h"
#include "game/actors/MelancholicCondition.h"
#include "game/actors/TableCondition.h"

#include <array>

namespace {
// The kind is a template argument, so each instantiation is a separate function that takes no
// parameters and fits the Maker pointer type.
template <std::int32_t Kind> Condition* MakeTable() { return new TableCondition<Kind>; }
template <class Kind> Condition* MakeOwn() { return new Kind; }

using Maker = Condition* (*)();
// One maker per kind, by kind value.
constexpr std::array<Maker, kConditionKinds> kMakers = [] {
    // Entries begin as null and are filled by enum name, so their order here does not matter. A
    // kind left out would still compile and stay null, which CreateCondition answers with null; a
    // new kind therefore needs a line here.
    std::array<Maker, kConditionKinds> makers{};
    makers[Confusion] = MakeTable<Confusion>;
    makers[Drunk] = MakeTable<Drunk>;
    makers[Blind] = MakeTable<Blind>;
    makers[Strong] = MakeTable<Strong>;
    makers[Berserk] = MakeTable<Berserk>;
    makers[Good] = MakeTable<Good>;
    makers[Bad] = MakeTable<Bad>;
    makers[Stealth] = MakeTable<Stealth>;
    makers[Clairvoyance] = MakeTable<Clairvoyance>;
    makers[FullStomach] = MakeTable<FullStomach>;
    makers[Fortune] = MakeTable<Fortune>;
    makers[Sleepless] = MakeTable<Sleepless>;
    makers[Unhinged] = MakeTable<Unhinged>;
    makers[Bind] = MakeTable<Bind>;
    makers[Silence] = MakeTable<Silence>;
    makers[Gravity] = MakeTable<Gravity>;
    makers[MightyGuard] = MakeTable<MightyGuard>;
    makers[SlowDigestion] = MakeTable<SlowDigestion>;
    makers[Antibody] = MakeTable<Antibody>;
    makers[Sedation] = MakeTable<Sedation>;
    makers[StandLongUse] = MakeTable<StandLongUse>;
    makers[Speedrun] = MakeTable<Speedrun>;
    makers[Strengthening] = MakeTable<Strengthening>;
    makers[Hardening] = MakeTable<Hardening>;
    makers[MemoryDisorder] = MakeTable<MemoryDisorder>;
    makers[Buddy] = MakeTable<Buddy>;
    makers[Dear] = MakeTable<Dear>;
    // From here on the kinds have classes of their own; each must report the matching kind from
    // GetType, because the controller finds live objects by that value.
    makers[Quick] = MakeOwn<QuickCondition>;
    makers[Slow] = MakeOwn<SlowCondition>;
    makers[Sleep] = MakeOwn<SleepCondition>;
    makers[Hibernation] = MakeOwn<HibernationCondition>;
    makers[Invincible] = MakeOwn<InvincibleCondition>;
    makers[Armor] = MakeOwn<ArmorCondition>;
    // Both counter kinds come from one class template and differ only in the kind and the holder
    // pointer it selects.
    makers[CounterGrudge] = MakeOwn<CounterGrudgeCondition>;
    makers[CounterCurse] = MakeOwn<CounterCurseCondition>;
    makers[Float] = MakeOwn<FloatCondition>;
    makers[Revival] = MakeOwn<RevivalCondition>;
    makers[Yukkuri] = MakeOwn<YukkuriCondition>;
    makers[Scapegoat] = MakeOwn<ScapegoatCondition>;
    makers[Torpor] = MakeOwn<TorporCondition>;
    makers[DozingEx] = MakeOwn<DozingExCondition>;
    makers[Neurotoxin] = MakeOwn<NeurotoxinCondition>;
    makers[Hypnotic] = MakeOwn<HypnoticCondition>;
    makers[Flaccid] = MakeOwn<FlaccidCondition>;
    makers[StealthEx] = MakeOwn<StealthExCondition>;
    makers[Starvation] = MakeOwn<StarvationCondition>;
    makers[Debility] = MakeOwn<DebilityCondition>;
    makers[Freeze] = MakeOwn<FreezeCondition>;
    makers[Dozing] = MakeOwn<DozingCondition>;
    makers[Slumber] = MakeOwn<SlumberCondition>;
    makers[Trip] = MakeOwn<TripCondition>;
    makers[Sheltered] = MakeOwn<ShelteredCondition>;
    makers[Melancholic] = MakeOwn<MelancholicCondition>;
    return makers;
}();
} // namespace

Condition* CreateCondition(std::int32_t kind)
{
    // The range is tested first, so the table is never indexed with a bad value such as the -1
    // that Admit leaves on refusal.
    if (kind < 0 || kind >= kConditionKinds || !kMakers[static_cast<std::size_t>(kind)])
        return nullptr;
    // A raw owning pointer: the caller must delete it or wrap it, and must call Init before using
    // it, since the slot and controller pointers are still null.
    return kMakers[static_cast<std::size_t>(kind)]();
}
