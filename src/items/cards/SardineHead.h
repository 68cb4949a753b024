#pragma once
// The user's weapon, shield and amulet are blessed.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class SardineHead final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void Bless(CActor& user);
};
