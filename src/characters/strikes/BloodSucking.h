#pragma once
// Remilia's bite: an attack-formula hit, then a drain of the victim's strength (its maximum
// from Rank03 on) that raises hers, unless the victim wears GuardVampire, Healthy or
// Antibody. Never before Rank02.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <array>
#include <cstdint>

class BloodSucking : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 111; // "吸血"

    using CSkillAttack::CSkillAttack;

    /// 111.
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The target is an actor and the user at least Rank02.
    bool CanUseOn(CActor* user, IGameObj* target) const override;
    /// The user and the target face each other; the HP hit, then the drain; false only
    /// without a user or an actor to bite.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    const DamageResult& HpHit() const { return results_[0]; }
    const DamageResult& Drain() const { return results_[1]; }
    /// No protecting ability stopped the drain.
    bool DrainTakesEffect() const { return results_[1].hit != 0; }

private:
    /// What the user gains: rank index - 1 from Rank04 on, else 1.
    std::int32_t Gain() const;
    // Static over copies: the shown path runs them from timed calls that may outlive this
    // method (its user's kind may change before they run); the user comes by handle.
    static void ApplyHpHit(IGameObj* victim, const DamageResult& hit, CActor* user);
    static void ApplyDrain(IGameObj* victim, const DamageResult& drain, IGameObj* userObject, std::int32_t gain);
    /// "%sの吸血！", and the damage line of the HP hit (empty when it took nothing).
    std::string AnnounceText() const;
    std::string DamageText() const;

    std::array<DamageResult, 2> results_{};
};
