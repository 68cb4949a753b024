#pragma once
// The enumerations every game script may name: item categories and flags, orb kinds,
// sound effects and the progress record's global values and flags.

#include <span>

struct lua_State;

/// Sets the enumeration tables as globals of the state, each mapping its names to their
/// values plus a count entry ("MaxItem", "MaxFlags", "Max", ...); replaces older ones.
void RegisterGameEnums(lua_State* state);

/// The 228 sound-effect names (eSEType), in value order.
std::span<const char* const> SoundEffectNames();
/// The 203 orb and ability names (eOrbType), in value order.
std::span<const char* const> OrbTypeNames();
