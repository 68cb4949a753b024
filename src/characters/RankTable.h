#pragma once
// A value of a character's special that depends on the owner's rank, one entry per rank byte
// (Rank01 to Rank06, then Boss). Most characters give five ranks only: the two above them are
// filled when the table is made, so no rank byte reads outside it.

#include "game/actors/CActor.h"

#include <algorithm>
#include <array>
#include <cstdint>

template <class T>
class RankTable {
public:
    static constexpr std::size_t kRanks = 7; // Rank01..Rank06, Boss

    /// Every rank given.
    constexpr RankTable(T r1, T r2, T r3, T r4, T r5, T r6, T boss) : values_{r1, r2, r3, r4, r5, r6, boss} {}

    /// A choice weight given for five ranks: Rank06 and Boss never choose the special.
    static constexpr RankTable Weights(T r1, T r2, T r3, T r4, T r5) { return {r1, r2, r3, r4, r5, T{}, T{}}; }
    /// A setting given for five ranks: Rank06 and Boss keep Rank05's value.
    static constexpr RankTable FiveRanks(T r1, T r2, T r3, T r4, T r5) { return {r1, r2, r3, r4, r5, r5, r5}; }

    /// The entry of a rank byte; a byte beyond Boss reads Boss's entry.
    constexpr T At(std::int32_t rank) const
    {
        return values_[static_cast<std::size_t>(std::clamp<std::int32_t>(rank, 0, kRanks - 1))];
    }
    /// The entry of the actor's rank.
    T Of(const CActor& actor) const { return At(actor.status.rank); }

private:
    std::array<T, kRanks> values_;
};
