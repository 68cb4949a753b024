#pragma once
// The red aura's chain of blows: each further blow comes on a roll that gets harder (90, 80 ...
// down to 30), and the chain ends with the first failed roll, whose blow misses. Where the
// floor lets nothing miss, that last blow lands too.

#include "game/attacks/CStrikeAttack.h"

#include <cstdint>

class RedAuraSmash : public CStrikeAttack {
public:
    static constexpr std::int32_t kTypeId = 10;
    static constexpr std::int32_t kFirstRate = 90;
    static constexpr std::int32_t kLastRate = 30;

    /// Range type 0, reach 1, weight 0 until the red aura.
    explicit RedAuraSmash(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Rolls the chain and decides every blow; false when the attacker may not choose it.
    bool Execute() override;
    /// The red flash, then the blows.
    void PresentAnimated() override;

    /// The blows of the last chain.
    std::int32_t ChainLength() const { return strikeCount; }

private:
    /// How many blows the chain gives: the rolls up to and including the first failure.
    std::int32_t RollChain(bool hasTarget) const;
};
