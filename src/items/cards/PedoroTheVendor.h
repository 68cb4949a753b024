#pragma once
// The user's room becomes a branch of the shop. Declared outside rooms, the user is first
// warped into a random room that may become one, and the shop opens there as an action of its
// own, which outlives the card.

#include "game/objects/GridPoint.h"
#include "items/cards/CCardImpl.h"

class PedoroTheVendor final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// The shop's scene over the view (centred on the cell when given) from the time; the
    /// time the shop opens.
    static float QueueShopEffects(const GridPoint* cell, CActor& user, CCommandController& commands, float time);
    /// Makes the user's room the floor's shop and lets the user's controller meet it.
    static void OpenShop(CActor& user);

    /// The cell of the chosen room the user was last warped to.
    GridPoint destinationCell{0, 0};
};
