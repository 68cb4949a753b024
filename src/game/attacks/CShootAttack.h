#pragma once
// A strike that fires a projectile along the attacker's facing; the characters' shots derive
// from it. Unlike the strike it rolls the hit before the damage, times its results from the
// projectile's arrival, applies them plainly (no healing on hit, no Weather) and breaks
// nothing in front when unseen.

#include "game/attacks/CStrikeAttack.h"

#include <cstddef>
#include <cstdint>

class CShootAttack : public CStrikeAttack {
public:
    static constexpr float kSecondsPerPixel = 0.0005f;

    using CStrikeAttack::CStrikeAttack;

    /// Collects the targets and decides every hit, the hit roll first; always true.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyUnseen() override;
    /// The projectile's sound, flight and visibility from `start`; the arrival time, or 0
    /// when the line has no cell (nothing is shown then).
    virtual float AddShotSteps(float start);
    /// At the time, the result reaches the record's object (while it is an actor); a hit that
    /// leaves it at 0 HP queues its death.
    void AddShotResultStep(std::size_t index, const DamageResult& result, float time);

    std::int32_t projectileEffectId = -1; ///< record of the effect bank
    std::int32_t shotSe = -1;

protected:
    /// After the last arrow of a swing struck the record's object (at the time): a shot that
    /// adds a hit of its own there. Records must not be added here. Nothing by default.
    virtual void AfterLastArrow(HitRecord& record, float time, float& maxFx) { (void)record, (void)time, (void)maxFx; }
    /// Just before a result's step is added (shown) or applied (unseen): a shot may react to
    /// the result and may add hit records, which the animated pass leaves to the closing
    /// steps and the unseen pass applies as well. False when the record's object neither
    /// takes nor logs the result (another record carries it); true by default.
    virtual bool BeforeResult(std::size_t index, const DamageResult& result, float time, bool shown)
    {
        (void)index, (void)result, (void)time, (void)shown;
        return true;
    }
};
