#pragma once
// The display names of abilities, attack kinds and the other causes of a death, indexed by
// attack type id (which is also the cause id a death records).

#include <cstdint>

class AbilityNameTable {
public:
    static constexpr std::int32_t kCount = 355;
    /// The Shift-JIS name of an id; null for an id without a name or outside 0..354.
    static const char* Get(std::int32_t id);
};
