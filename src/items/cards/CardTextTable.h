#pragma once
// The name, reading and description of every spell-card kind, indexed by eCardType.

#include <cstdint>

struct CardText {
    const char* name;
    const char* reading;
    const char* description;
};

/// Spell-card kinds (eCardType); MaxCard counts them.
inline constexpr std::int32_t kMaxCard = 41;

/// The texts of a kind; null outside 0..40.
const CardText* GetCardText(std::int32_t kind);
