#pragma once
// The riddle of memory disorder: the player forgets the floor's map, unless his shield carries
// Recording or the floor's map has been revealed.

#include "game/attacks/CAttackMethod.h"

class RiddleMemoryDisorder : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 48;
    static constexpr std::int32_t kRecordingOrb = 74;

    explicit RiddleMemoryDisorder(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    void Present() override;
    /// Only the player.
    bool CanUseOn(CActor* attacker, IGameObj* target) const override;

    /// When the target has MemoryDisorder, every cell of the floor becomes unseen.
    static void ForgetMap(CDungeonMap& map, IGameObj* target);
};
