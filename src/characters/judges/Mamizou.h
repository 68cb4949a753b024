#pragma once
// Mamizou: an Ear who, as an able enemy, bewitches the leader whenever he stands in her reach:
// after each of her steps, and before each of her attacks.

#include "game/actors/IActorImpl.h"

class Mamizou : public IActorImpl {
public:
    static constexpr std::int32_t kBeguilement = 1;

    explicit Mamizou(CActor& owner) : IActorImpl(owner) {}

    /// Ear; the plain strike and the beguilement of her rank.
    void BuildAttacks() override;
    /// In reach of the chosen method: the beguilement check first, then her attack.
    bool Attack() override;
    /// As an able enemy, the leader in reach is beguiled.
    void AfterMove() override;
};
