#pragma once
// The critical strike of Meiling and Mokou: a plain strike every hit of which is critical,
// announced with "%sの痛恨！". Its maker gives its choice weight.

#include "game/attacks/CStrikeAttack.h"

class CriticalStrike : public CStrikeAttack {
public:
    static constexpr std::int32_t kTypeId = 5;

    CriticalStrike(CDungeonMap* map, std::int8_t weight);

    /// 5 ("痛恨").
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The strike's Begin, then every hit is critical.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// The announcement and the charge effect on the attacker, then the strike's presentation.
    void PresentAnimated() override;
    /// The announcement as a quiet line, then the strike applied at once.
    void ApplyUnseen() override;
};
