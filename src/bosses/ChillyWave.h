#pragma once
// The guard robot's icy wave: a screen-wide burst from its body that strips every other
// living actor of its passing conditions (good and bad alike). Float and every condition held
// for good stay; other guard robot bosses are left alone.

#include "game/attacks/CAttackMethod.h"

class ChillyWave : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 167;
    /// The boss's motion row of the wave pose.
    static constexpr std::int32_t kWaveRow = 25;

    explicit ChillyWave(CDungeonMap* map);

    /// 167 (凍てつく波動).
    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    bool IsVisibleToPlayer() const override { return true; }
    /// Only the boss's own rules queue it.
    bool CanChoose(IGameObj* object) const override { (void)object; return false; }
    /// The wave's pose, burst and sound; the conditions go at 1.8 s.
    void Present() override;
    /// Every actor but the wave's owner, the dead and the guard robot bosses loses each
    /// condition that is not Float and not held for good, and speaks.
    static void StripConditions(CActor& owner);
};
