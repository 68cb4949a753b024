#pragma once
// Suika's firework: from her third rank on she throws a burning ball at a foe up to 20 cells
// away (a diamond around her, walls or not), for a fixed amount of damage by her rank; it
// bursts bigger the higher her rank.

#include "game/attacks/CAttackMethod.h"

class CFirework : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 124; // "花火"

    /// The settings of the owner's rank: weight, diamond reach and fixed amount.
    CFirework(CDungeonMap* map, std::int32_t rank);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// True when Suika throws at an actor.
    bool Execute() override;
    /// Decides the hit and shows the throw, or applies it at once when nobody sees it.
    void Present() override;
    /// Suika's cell or her target's is shown.
    bool IsVisibleToPlayer() const override;

    /// The burst shown on the target for the thrower's rank.
    static std::int32_t ExplosionEffect(std::int32_t rank);

    std::int32_t rank;
};
