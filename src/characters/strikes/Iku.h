#pragma once
// Iku: a floating Specter with a slash for her normal attack and, from Rank03 on, one bolt of
// lightning chosen by her rank. In command of herself as an enemy, she parries every hit the
// attack formula deals.

#include "game/actors/IActorImpl.h"

class Iku : public IActorImpl {
public:
    explicit Iku(CActor& owner) : IActorImpl(owner) {}

    /// Float for good, race Specter, water, stable state Parry, her pose row, and the list:
    /// the slash, then the bolts around her (Slow), at her target (Confusion, Freeze).
    void BuildAttacks() override;
    /// An able enemy parries a landed attack-formula hit that has a source: no loss, no hit,
    /// "%sの攻撃は、うけながされた！" with the attacker's name.
    void OnHit(DamageResult& result, const DamageRequest& request) override;
};
