#pragma once
// Yuyuko's gluttony: she grabs a random food from the player and eats it at once. A burnt
// waffle kills her; any other food puts her to sleep. GuardSteal on the target's equipment
// keeps the food.

#include "game/attacks/CAttackMethod.h"

class IItemImpl;

class Voracity : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 162;

    /// Weight 20, range type 0, reach 1, walls do not stop it.
    explicit Voracity(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    /// Picks the meal, then shows (or applies at once) what it does.
    void Present() override;

private:
    void PresentShown(IItemImpl* meal, bool guarded);
    void ApplyUnseen(IItemImpl* meal, bool guarded);
};
