#pragma once
// The user forgets the map of the floor, unless the floor is lit or its shield records.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class Neuralyzer final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void Erase(CActor& user);
};
