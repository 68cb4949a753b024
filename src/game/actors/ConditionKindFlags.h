#pragma once
// Constant tables every condition kind shares: its flag word, its inflict message and its icon.

#include <array>
#include <cstdint>

struct ConditionIconRow;

/// Bits of a kind's flag word.
enum eConditionKindFlag : std::uint32_t {
    kConditionBad = 0x01,
    kConditionConvertible = 0x02,
    kConditionReflectable = 0x04,
    kConditionReapply = 0x20,
    kConditionBossProof = 0x40,
};

/// The flag word of every kind.
extern const std::array<std::uint32_t, 53> ConditionKindFlags;
/// The inflict messages of kinds 0-51 (one "%s" for the name); null where a kind has none.
extern const std::array<const char*, 52> ConditionInflictMessages;
/// The lines for a whole group taking a kind ("みんな、…"), kinds 0-51; null where a kind has none.
extern const std::array<const char*, 52> ConditionGroupMessages;
/// The 24 icon rows.
extern const std::array<ConditionIconRow, 24> ConditionIconRows;

/// The icon row of a kind, or -1 without one (also outside 0-52).
std::int32_t ConditionIconIndex(std::int32_t kind);
/// True when the kind is in range and its flag word holds the bit.
bool HasConditionFlag(std::int32_t kind, std::uint32_t bit);
