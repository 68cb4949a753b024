#pragma once
// The keystone funnel's beam: a shot straight along its facing, five cells at most, that the
// funnel fires whenever it may.

#include "game/attacks/CShootAttack.h"

#include <cstdint>

class FunnelBeam : public CShootAttack {
public:
    static constexpr std::int32_t kTypeId = 51;
    static constexpr std::int32_t kBeamEffect = 216;
    static constexpr std::int32_t kShotSe = 8;
    static constexpr std::int32_t kBeamSe = 138;

    /// Weight 100, the projectile's line (range type 1) of 5 cells, the beam's projectile
    /// and sound.
    explicit FunnelBeam(CDungeonMap* map = nullptr);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The strike's Begin, then the beam's attack sound.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
