#pragma once
// The ice boss's freezing ray: fired toward her target, it passes through walls for ten cells,
// hurts every living actor on its line (doubled on one that floats) and blows them back up to
// five cells.

#include "game/attacks/CAttackMethod.h"

#include <cstdint>
#include <vector>

class FrozenRay : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 20;
    static constexpr std::int32_t kBlowCells = 5;

    /// Hit kind 1, damage kind 1, range type 1, reach 10, weight 20.
    explicit FrozenRay(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Every actor on the ray is hit (skill damage, none under Invincible); false when nobody
    /// stands on it.
    bool Execute() override;
    /// The ray, the hits, then the blow-out of everyone it struck.
    void Present() override;

    /// The living actors on the cells the ray crosses, in order; the ray's direction.
    std::vector<IGameObj*> CollectTargets(std::int32_t& direction) const;

    const std::vector<DamageResult>& Results() const { return results_; }

private:
    void QueueBlowOut();

    std::int32_t direction_ = 0;
    std::vector<DamageResult> results_;
};
