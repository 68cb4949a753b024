#pragma once
// A barrage of one line whose hits explode onto the enemies around each struck target.

#include "game/attacks/CBarrageAttack.h"

class CBurstBarrageAttack : public CBarrageAttack {
public:
    static constexpr float kExplosionDelay = 0.2f;

    /// A barrage of reach 10.
    explicit CBurstBarrageAttack(CDungeonMap* map = nullptr);
    /// 3.
    std::int32_t GetTypeId() const override { return 3; }
    /// One line; every landed hit then strikes, without roll, each actor around the struck
    /// target that is not of the party and not yet hit, 0.2 s after the hit. True.
    bool Execute() override;

    /// The explosions' results of the last cast.
    const std::vector<DamageResult>& Explosions() const { return explosions_; }

protected:
    std::int32_t BulletEffect() const override { return 209; }
    float LineHitScale() const override { return 3.5f; }
    const std::vector<DamageResult>* ExtraResults() const override { return &explosions_; }

private:
    std::vector<DamageResult> explosions_;
};
