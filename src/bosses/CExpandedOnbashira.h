#pragma once
// The boss Kanako's rain of pillars: one falls on every cell she marked. Whoever stands there
// takes fixed damage; an empty cell keeps the pillar as an onbashira landform. Always shown in
// full, without a log line: the hits show as hurt motions and their numbers.

#include "game/attacks/CAttackMethod.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BossKanako;

class CExpandedOnbashira : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 50;
    static constexpr std::int32_t kOnbashiraLandform = 45;

    /// Hit kind 1, fixed damage of 40, every distance, weight 100, never critical.
    explicit CExpandedOnbashira(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Keeps the three; empties the targets and the results.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// A hit on each actor standing on a marked cell, in cell order; true even without one.
    bool Execute() override;
    /// The boss's cast, a pillar on each marked cell, the hits where they land and the
    /// onbashira left on the empty cells.
    void Present() override;
    bool IsVisibleToPlayer() const override { return true; }

    const std::vector<DamageResult>& Results() const { return results_; }

private:
    BossKanako* Boss() const;
    /// The pillar's fall and burst on the cell from the time s.
    void AddOnbashiraFall(const CCell& cell, float s);

    std::vector<DamageResult> results_;
    /// The marked cell each result's target stood on.
    std::vector<std::size_t> resultCells_;
};
