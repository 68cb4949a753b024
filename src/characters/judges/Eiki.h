#pragma once
// Eiki, the judge: a God whose normal attack deals fixed damage from the run's kills, who may
// pass her last judgement on the player from Rank03, and who puts pressure on the first Komachi
// near her (making it Quick) after each of her steps and before each of her attacks.

#include "game/actors/IActorImpl.h"

class Eiki : public IActorImpl {
public:
    /// Places in her attack list.
    static constexpr std::int32_t kJudgement = 0, kLastJudgement = 1, kPressure = 2;

    explicit Eiki(CActor& owner) : IActorImpl(owner) {}

    /// God; motion row 25 (16 frames at 30 fps on page 4); the judgement, the last judgement
    /// with its rank's weight, and the pressure (never chosen by weight).
    void BuildAttacks() override;
    /// In reach of the chosen method: the last judgement falls back to the judgement against
    /// anyone but the player, the pressure check runs, then the attack is queued.
    bool Attack() override;
    /// As an able enemy, the first actor of the floor's list in the pressure's reach whose kind
    /// is Komachi, of any category, gets the pressure.
    void AfterMove() override;
};
