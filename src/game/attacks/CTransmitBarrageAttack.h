#pragma once
// A short barrage whose hits pass on from enemy to adjacent enemy.

#include "game/attacks/CBarrageAttack.h"

class CTransmitBarrageAttack : public CBarrageAttack {
public:
    static constexpr float kPassDelay = 0.2f;

    /// A barrage of reach 2.
    explicit CTransmitBarrageAttack(CDungeonMap* map = nullptr);
    /// 4.
    std::int32_t GetTypeId() const override { return 4; }
    /// One line; from every landed hit the bullet passes to each actor around the struck one
    /// that is not of the party and not yet hit, with a sure hit 0.2 s later when that actor
    /// is shown (at once when not), and on from there. True.
    bool Execute() override;

protected:
    std::int32_t BulletEffect() const override { return 209; }
};
