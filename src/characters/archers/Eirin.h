#pragma once
// Eirin, the archer: her normal attack is an arrow along one of the eight directions, from
// Rank04 a penetrating one that she looses at any foe in a straight line within ten cells,
// seen or not, walls between or not. Rank03 to Rank05 carry one drug arrow each (poison,
// sleep, explosive), and at Rank05 a hit meant to kill outright only hardens her.

#include "game/actors/IActorImpl.h"

class Eirin : public IActorImpl {
public:
    explicit Eirin(CActor& owner) : IActorImpl(owner) {}

    /// MoonRace; the arrows of her rank.
    void BuildAttacks() override;
    /// From Rank04, with the normal arrow chosen and a foe in line: 1; else the default.
    std::int32_t CanAttackNow() override;
    /// From Rank04, with the normal arrow chosen and a foe in line: shoots it; else the default.
    bool Attack() override;
    /// A chase goal beyond her immediate sight is dropped before the default move.
    void Move() override;
    /// At Rank05 an instant-death hit takes no HP and gives her the Exocet race.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    /// The foe to shoot along a line: on her row, column or diagonal within ten cells, walls
    /// and sight aside; the nearest by distance and priority, Scapegoat actors before all.
    /// Null when none.
    CActor* FindLineTarget() const;

private:
    /// Whether the line shot applies now: Rank04 or higher and the normal arrow chosen.
    bool ShootsAlongLines() const;
};
