#pragma once
// Utsuho's meltdown on herself: whenever she shares a room with the leader she may lose
// control, which makes her stronger each time (maximum strength, strength, base attack).

#include "game/attacks/CSkillAttack.h"

class NuclearRunaway : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 141;

    explicit NuclearRunaway(CDungeonMap* map);

    /// 141 (核爆「核反応制御不能」).
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Her own cell is the only target; true.
    bool Execute() override { return TargetChosen(); }
    /// The user stands in a room and the target in the same room.
    bool CanUseOn(CActor* user, IGameObj* target) const override;
    /// The meltdown's steps, closed by a blocking wait; the power-up is applied at once.
    void PresentAnimated() override;
    /// The two lines and the power-up, at once.
    void ApplyEffect() override;

    /// One level of power: maximum strength + 1 (from its ceiling), strength + 1, base attack
    /// + a fifth.
    static void PowerUp(CActor& user);
    /// She stands on the ground for a moment: her Float ends, permanent mark and all.
    static void DropFloat(CActor& user);
    /// Her Float returns for good.
    static void RestoreFloat(CActor& user);

    /// Motion rows of her charge and of her burning.
    static constexpr std::int32_t kChargeRow = 25, kBurnRow = 26;
    /// Appends a timed call of the body on the user (skipped when she has left the floor).
    static void AddUserCall(CAttackMethod& method, CActor& user, float time, void (*body)(CActor&));
    /// Appends the nuclear aura above the user, shown between the two times.
    static void AddAura(CAttackMethod& method, CActor& user, float start, float end);

    /// Seconds of the closing wait: the meltdown lasts at least this long.
    static constexpr float kClosingWait = 1.2f;
};
