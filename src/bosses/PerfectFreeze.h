#pragma once
// The ice boss's floor-wide freeze: three quarters of every party member's maximum HP as fixed
// damage, every drug on the floor and in the player's bag (one container deep) frozen, and an
// icicle on every free water cell. Always shown.

#include "game/attacks/CAttackMethod.h"

#include <cstdint>
#include <vector>

class IActorItemHost;
class IItemImpl;

class PerfectFreeze : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 21;

    /// Hit kind 1, damage kind 2, range type 5, reach and weight 255.
    explicit PerfectFreeze(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Every living party member but the boss takes its fixed share; false when none is left.
    bool Execute() override;
    /// The freeze, the floor frozen, then the hits, the line and the deaths.
    void Present() override;
    /// Always true: the whole floor sees it.
    bool IsVisibleToPlayer() const override { return true; }

    /// The living actors of the player's and partners' categories other than the boss.
    std::vector<IGameObj*> CollectTargets() const;
    /// A drug freezes; a container's drugs freeze (not what it holds deeper); others stay.
    static void FreezeItem(IActorItemHost& items, IItemImpl* item);
    /// The player's bag, the items on the floor, then an icicle on each free water cell.
    static void FreezeFloor(CActor* boss, const std::vector<IGameObj*>& targets);
    /// Survivors stand again; the fallen are reported dead; the boss stands again.
    static void AfterHit(CActor* boss, const std::vector<IGameObj*>& targets);

    const std::vector<DamageResult>& Results() const { return results_; }
    /// The fixed amount each target's hit was computed from, in target order.
    const std::vector<std::int32_t>& FixedAmounts() const { return amounts_; }

private:
    void ApplyAtOnce();

    std::vector<DamageResult> results_;
    std::vector<std::int32_t> amounts_;
};
