#pragma once
// Every fallen partner is revived next to the user: full hit points, no conditions but those
// its equipment keeps, an empty action gauge.

#include "game/objects/GridPoint.h"
#include "items/cards/CCardImpl.h"

class WarCryOfOkotonushi final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void Revive(CActor& partner, GridPoint cell);
};
