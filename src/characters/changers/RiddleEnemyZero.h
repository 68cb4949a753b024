#pragma once
// The riddle of no enemies: the floor's enemies become unseen by the player until the floor
// ends.

#include "game/attacks/CAttackMethod.h"

class RiddleEnemyZero : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 49;

    explicit RiddleEnemyZero(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    void Present() override;
    /// While the floor's enemies are still seen.
    bool CanChoose(IGameObj* owner) const override;
};
