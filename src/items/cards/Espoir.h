#pragma once
// A gamble with the purse, one chance in two, decided when the card is declared: doubled (at
// most 999,999,999) or lost; the purse changes only when the scene reaches it.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class Espoir final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// Doubles or empties the purse with its line.
    static void Settle(CActor& user, bool doubled);

    /// The outcome of the last declaration: 1 doubles, 0 empties.
    std::uint8_t doubled = 0;
};
