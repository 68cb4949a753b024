#pragma once
// Thrown at an enemy, its whole kind is erased from the floor and barred from every spawn until
// the party leaves the dungeon; thrown at a shop keeper, only that keeper goes. Declared, it
// does nothing.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class Ide final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// The usual hit roll of a thrown item, without damage (the card acts itself).
    bool CheckThrowHit(DamageResult& hit, DamageRequest& request) override;
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;

    /// Takes every enemy of the kind off the floor (no death, no experience).
    static void Eradicate(CActor& user, std::int32_t actorType);
};
