#pragma once
// Komachi, the ferryman: a God held slow for good, except while her superior Eiki stands in her
// sight as an able enemy. Her normal attack is the slash; her drawing pulls the target and
// everyone else in her sight next to her, then she slashes the target at once.

#include "game/actors/IActorImpl.h"

class Komachi : public IActorImpl {
public:
    static constexpr std::int32_t kSlowTurns = 2;

    explicit Komachi(CActor& owner) : IActorImpl(owner) {}

    /// God; Slow for good; the slash and the drawing (in sight, weight 15, skill hit rule).
    void BuildAttacks() override;
    /// The default step or attack, then UpdateSlowness.
    void Move() override;
    bool Attack() override;
    /// An able enemy Eiki among the actors she can see ends her Slow; without one she is Slow
    /// for two more turns.
    void UpdateSlowness();
};
