#pragma once
// The complete skill that inflicts one condition through a DamageRequest: the target decides
// resistance, reflection (CounterCurse) and conversion into damage (Convert). The character
// skills built on it name only the type id, the condition, the effect and the sound.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <string>

class CConditionAttack : public CSkillAttack {
public:
    using CSkillAttack::CSkillAttack;

    /// The skill's defaults, hit kind 1, damage kind 6, and the subclass's condition, effect
    /// and sound.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// False for a missing target or one that is not an actor. A failed hit-rate roll (only
    /// where the floor allows misses) keeps a missed result; otherwise the target decides the
    /// condition request. True.
    bool Execute() override;
    /// Announcement, swing and skill effect; for a landed result the damage motion, the
    /// result, a possible death by conversion and the condition's message.
    void PresentAnimated() override;
    /// The same outcome applied and logged at once.
    void ApplyEffect() override;

    virtual std::int32_t GetConditionType() const = 0;
    /// -1.
    virtual std::int32_t GetExtra() const { return -1; }
    virtual std::int32_t GetEffectId() const = 0;
    virtual std::int32_t GetSeId() const = 0;
    /// The lunge and the strike motion of the user at the time.
    virtual void AddSwingSteps(float time);

    const DamageRequest& Request() const { return request_; }
    const DamageResult& Result() const { return result_; }

    float skillEffectDelay = 0.25f;
    float secondDelay = 0.25f;
    std::string announcement; ///< "%s" = the user's name (Shift-JIS); empty shows nothing
    std::int32_t conditionKind = -1;
    std::int16_t passedTurns = -1; ///< the turns of the request: -1 the kind's own length
    float hitTime = 0.25f;
    float idleDelay = 0.5f;

private:
    /// The death a conversion may cause, as both presentations queue it.
    DeadInfo ConversionDeath() const;
    /// The message of the skill's condition with the name of whoever the result names; empty
    /// for a kind without one.
    std::string InflictText() const;

    DamageRequest request_;
    DamageResult result_;
};
