#pragma once
// Futo: beside a free room cell she may raise a landform there (a bog, turbulent air, an
// updraft, an icicle, at higher ranks fire, rarely a fountain); otherwise she strikes.

#include "game/actors/IActorImpl.h"

#include <vector>

class CCell;

class Futo : public IActorImpl {
public:
    explicit Futo(CActor& owner) : IActorImpl(owner) {}

    /// Rows 25 and 26; [0] the plain strike, [1] Geomancy.
    void BuildAttacks() override;
    /// 1 with geomancy pending; else one roll at the first free room cell around her (certain
    /// under Unhinged) may make it pending; else the default test.
    std::int32_t CanAttackNow() override;
    /// With geomancy pending: raises a landform on the cell she faces when it is still free,
    /// else on a free one around her at random; false with none. Otherwise the default attack.
    bool Attack() override;

    /// A cell geomancy may use: Floor, Corridor or Entrance in a room, with no actor, item or
    /// landform.
    static bool IsEligible(const CCell* cell);
    /// The directions whose neighbour cell is eligible, north first, clockwise.
    std::vector<std::int32_t> EligibleDirections() const;

    bool geomancyPending = false;
};
