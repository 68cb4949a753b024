#pragma once
// A parade of monsters: the user's Normal room becomes a monster house. Declared outside
// rooms, the user is first warped into a random Normal room and the parade follows there as an
// action of its own, which outlives the card (used up when its own list has played).

#include "game/objects/GridPoint.h"
#include "items/cards/CCardImpl.h"

#include <cstdint>

class ResidentEvil final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// The parade's sound and eight effects over the view (the one centred on the cell, when
    /// given, else the current one) from `time`; the time the house is to be made.
    static float QueueParadeEffects(const GridPoint* cell, CActor& user, CCommandController& commands, float time);
    /// Makes the user's room a monster house and lets the user's controller meet it as on
    /// entering the room; nothing outside rooms.
    static void CallParade(CActor& user);

    /// The cell of the chosen room the user was last warped to.
    GridPoint destinationCell{0, 0};
};
