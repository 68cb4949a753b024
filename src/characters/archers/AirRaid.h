#pragma once
// Utsuho's normal attack: a long shot of nuclear fire that bursts on what it strikes.

#include "game/attacks/CShootAttack.h"

class AirRaid : public CShootAttack {
public:
    static constexpr std::int32_t kTypeId = 140;

    explicit AirRaid(CDungeonMap* map);

    /// 140 (no name of its own).
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The strike's Begin, then the burst's hit look.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
