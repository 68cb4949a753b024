#pragma once
// Meiling, the gatekeeper: she never leaves the room she stands in (a corridor warps her
// away), wanders inside it and dozes off now and then while nobody is about; as an able enemy
// she braces against barrages and takes nothing from them. Her special is the critical strike.

#include "game/actors/IActorImpl.h"

#include <cstdint>

class Meiling : public IActorImpl {
public:
    explicit Meiling(CActor& owner) : IActorImpl(owner) {}

    /// Race Specter, stable state MissileGuard, the strike and the critical strike.
    void BuildAttacks() override;
    /// 1 when a target and a method are chosen and the method reaches the target; no sight test.
    std::int32_t CanAttackNow() override;
    /// In a room: the usual move. In a corridor: a warp away.
    void Move() override;
    /// In a room: the usual attack. In a corridor: a warp away, and true.
    bool Attack() override;
    /// An able enemy hit by a barrage braces: no loss, and her line in the log.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    /// The percent chance per move without a target that she dozes off.
    std::int32_t idleChance = 10;

private:
    bool InRoom() const;
    void WarpAway();
    /// A random neighbour she may step to that lies in a room, or none.
    CCell* RandomRoomStep();
};
