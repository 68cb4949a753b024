#pragma once
// The whole floor becomes known and lit; the floor keeps the mark until its end.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class BookOfLight final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// Every cell seen, MemoryDisorder gone from the party, the floor undimmed and marked lit.
    static void Illuminate(CActor& user);
};
