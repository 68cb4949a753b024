#pragma once
// Half: a floating spirit that never attacks the player's side. As an enemy it seeks out
// another actor that is not a Half, possesses it (the actor gains a level) and vanishes; it
// keeps away from the party, out through the room's nearest exit when that is nearer than its
// pursuer, else straight away.

#include "game/actors/IActorImpl.h"

class Half : public IActorImpl {
public:
    /// The kind the filter gives the actors a Half may possess.
    static constexpr std::int32_t kPossessable = 2;

    using IActorImpl::IActorImpl;

    /// Spirit; Float with its own length; water; the stable state OverHard; its standing and
    /// striking paces; the strike, then Possession.
    void BuildAttacks() override;
    /// 1 only for a possessable target in Possession's reach.
    std::int32_t CanAttackNow() override;
    /// Possesses a possessable target in reach; false otherwise.
    bool Attack() override;
    /// Wanders without a target, heads for a possessable one, and keeps away from the party.
    void Move() override;
    /// The party and decoys (kind 0, priority 3) for fleeing; no other Half; every other actor
    /// is possessable (kind 2, priority 3).
    bool FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const override;
    bool AimsAtPartyAndDecoysOnly() const override { return false; }

private:
    /// The step away from the party: toward the room's nearest exit when it is nearer than the
    /// target, else the flight.
    CCell* StepAway();
};
