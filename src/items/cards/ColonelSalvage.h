#pragma once
// The curses of the user's weapon, shield and amulet are lifted.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class ColonelSalvage final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void Purify(CActor& user);
};
