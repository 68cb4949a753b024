#pragma once
// Tei's trick: crouched on a room cell, she sets a trap drawn from the floor's trap table on
// her own cell. The weighted choice never takes it; Tei uses it when her crouch is done.

#include "game/attacks/CSkillAttack.h"

#include <cstdint>

class CActor;

class CleverTrick : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 128;
    static constexpr std::int32_t kSettingRow = 26;

    /// Weight 0.
    explicit CleverTrick(CDungeonMap* map = nullptr);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The chosen target (if any) is the only one; true.
    bool Execute() override;
    /// Whether the player sees the user's cell.
    bool IsVisibleToPlayer() const override;
    /// The leader's dash stops, the charge on her, her setting row, the trap and her idle at
    /// the end.
    void PresentAnimated() override;
    /// The trap at once.
    void ApplyEffect() override;

    /// A trap of a kind drawn from the floor's trap table on the user's cell, and its line;
    /// nothing with an empty table or when the trap finds no place.
    static void SetTrap(CActor& user);
};
