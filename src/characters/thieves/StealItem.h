#pragma once
// Yukari's gap: one to three (by her rank) of the target's unequipped items are swallowed and
// set aside for a floor ahead, or dropped on a random room cell on the dungeon's last floor.
// GuardSteal on the target's shield (only there) protects them.

#include "game/attacks/CSkillAttack.h"

#include <vector>

class IItemImpl;

class StealItem : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 154;
    static constexpr std::int32_t kOpenRow = 25, kHoldRow = 26;
    /// Seconds the gap stays open.
    static constexpr float kGapSeconds = 32.0f / 35.0f;

    /// Weight 20, range type 0, reach 1.
    explicit StealItem(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Chooses the loot, or none (protected or nothing to take); true.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    /// The item leaves for the floor ahead, or drops onto a random room cell on the last floor
    /// after the delay.
    void SendAway(IItemImpl* item, float delay);
    /// The same for the thief on its floor: what a timed step runs, as the move may be rebuilt
    /// before it does.
    static void SendAway(CActor& thief, CDungeonMap* map, IItemImpl* item, float delay);
    /// The gap on the target's cell opening from the time and closing; its length.
    float OpenGap(float time);

    const std::vector<IItemImpl*>& Loot() const { return loot_; }
    bool Protected() const { return protected_ != 0; }

private:
    /// The line of an empty loot.
    const char* EmptyLine() const;

    std::vector<IItemImpl*> loot_;
    std::uint8_t protected_ = 0;
};
