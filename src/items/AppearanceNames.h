#pragma once
// The appearance names of the six identifiable categories, by table index (Amulet, Drug, Card,
// Tag, Sukima, Orb).

#include <cstdint>
#include <span>

/// The list of a table index 0..5; empty for any other index.
std::span<const char* const> AppearanceNames(std::int32_t tableIndex);
