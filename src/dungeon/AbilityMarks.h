#pragma once
// The one-character marks of the equipment abilities, written on their slots wherever an
// item's abilities are listed (the ability panel, the result screen).

#include <cstdint>

class AbilityMarks {
public:
    /// Abilities below this id have a mark.
    static constexpr std::int32_t kMarked = 99;

    /// The mark of an ability (Shift-JIS), or null for ids without one.
    static const char* Of(std::int32_t ability);
};
