/*
 * Turns a race bit into an ability number through four tables, and gives the base bonus of a race
 * or Anti ability. The public lookups share one bounds check, so a bit outside 0-19 and a bit
 * without an ability both come back as -1.
 */
#include "game/attacks/OrbType.h"

#include <array>

namespace OrbType {
namespace {

constexpr std::int32_t kOrbTypeRaceBits = 20;

// Indexed by race bit 0-19 (0 Normal and 8 Guard map to nothing).
constexpr std::array<std::int32_t, kOrbTypeRaceBits> kRace = {-1, 0, 1, 2, 3, 4, 5, 6, -1, 7,
                                                       8,  9, 10, 11, 12, 13, 14, 15, -1, -1};
constexpr std::array<std::int32_t, kOrbTypeRaceBits> kKiller = {-1,  134, 135, 136, 137, 138, 139, 140, -1, 141,
                                                         142, 143, 144, 145, -1,  146, -1,  -1,  -1, -1};
// Only this table has entries for bits 18 and 19, and they are out of sequence: 23 (AntiBoss) and
// 24 (AntiExtraBoss).
constexpr std::array<std::int32_t, kOrbTypeRaceBits> kAnti = {-1, 16, 17, 18, 19, 20, 21, 22, -1, 25,
                                                       26, 27, 28, 29, 30, 31, 32, 33, 23, 24};
constexpr std::array<std::int32_t, kOrbTypeRaceBits> kGuard = {-1,  147, 148, 149, 150, 151, 152, 153, -1, 154,
                                                        155, 156, 157, 158, -1,  159, -1,  -1,  -1, -1};

std::int32_t Lookup(const std::array<std::int32_t, kOrbTypeRaceBits>& table, std::int32_t bit)
{
    return bit >= 0 && bit < kOrbTypeRaceBits ? table[static_cast<std::size_t>(bit)] : -1;
}

} // namespace

std::int32_t RaceOrbIndex(std::int32_t raceBit) { return Lookup(kRace, raceBit); }
std::int32_t KillerOrbIndex(std::int32_t raceBit) { return Lookup(kKiller, raceBit); }
std::int32_t AntiOrbIndex(std::int32_t raceBit) { return Lookup(kAnti, raceBit); }
std::int32_t GuardOrbIndex(std::int32_t raceBit) { return Lookup(kGuard, raceBit); }

// Abilities 1 and 6 are what kRace gives for bits 2 and 7; the Anti abilities of the same bits, 17
// and 22, get 0.3.
float RaceOrbBase(std::int32_t ability) { return ability == 1 || ability == Specter ? 0.2f : 0.3f; }

} // namespace OrbType
