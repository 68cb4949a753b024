#pragma once
// Byakuren's spell: she calls up the aura she has chosen; it shows when the spell ends.

#include "game/attacks/CSkillAttack.h"

#include <cstdint>

class SuperByakuren : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 9;

    /// Range type 4 (in sight), reach 1, weight 0: only her own decision casts it.
    explicit SuperByakuren(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The chosen target.
    bool Execute() override { return TargetChosen(); }
    /// Shown when the player sees her cell, else at once.
    void Present() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    /// The caster's chosen aura becomes the shown one.
    static void ApplyNextAura(IGameObj* caster);
};
