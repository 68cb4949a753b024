#pragma once
// The attack of a counter-attack: an actor that was hit strikes back for an amount decided
// beforehand (the reaction puts it into the fixed damage). It always hits for exactly that
// amount, without hit roll and without damage formula.

#include "game/actors/DamageResult.h"
#include "game/attacks/CAttackMethod.h"

#include <cstdint>

class CPhysicalCounterMethod : public CAttackMethod {
public:
    static constexpr float kApplyTime = 0.25f;
    static constexpr float kDeathCheckTime = 0.4f;

    using CAttackMethod::CAttackMethod;

    /// The id the owner set.
    std::int32_t GetTypeId() const override { return typeId; }
    /// Sends the target the fixed damage as a sure hit; false without a target.
    bool Execute() override;
    /// The hit effect, damage motion and sound, then the result, its log line and the death
    /// check in step; unseen, the three at once.
    void Present() override;
    /// An extra target is the player or stands where the player sees.
    bool IsVisibleToPlayer() const override;
    void SetVisible(bool shown) override
    {
        CAttackMethod::SetVisible(shown);
        visible = shown;
    }

    /// The log line of a landed result, whatever the amount (0 included).
    void LogDamage(const DamageResult& result) const;
    /// A target the applied result left alive returns to its standing motion; one left at
    /// 0 HP has its death queued.
    void CheckDeath(const DamageResult& result) const;

    const DamageResult& Result() const { return result_; }

    bool visible = false;
    std::int32_t typeId = 0;

private:
    DamageResult result_;
};
