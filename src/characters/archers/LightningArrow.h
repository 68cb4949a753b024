#pragma once
// Toziko's shot of lightning arrows: more arrows at the higher ranks, each weaker, and from
// Rank03 a chance to arm the shot so that everyone it struck also gets the rank's condition
// (Slow, Bind, Freeze) after the last arrow, hit or miss.

#include "game/attacks/CShootAttack.h"

#include <cstdint>

class LightningArrow : public CShootAttack {
public:
    static constexpr std::int32_t kTypeId = 138;

    /// The shot of an owner of that rank byte: its arrows, damage scale and sight range.
    LightningArrow(CDungeonMap* map, std::int32_t rank);

    /// 138 (雷の矢).
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The strike's Begin, the rank's arrows for an owner outside the party, the arming roll
    /// (certain under Unhinged when the rank has a chance at all) and the lightning hit look.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// While armed: the cast flash and line first; then the shot's presentation.
    void PresentAnimated() override;
    /// While armed: the line first; then the shot applied at once.
    void ApplyUnseen() override;
    float AddShotSteps(float start) override;
    /// A condition result logs the condition's line at the end of the flight.
    void AddHitLog(CActor* attacker, IGameObj* target, const DamageResult& result, bool multi, float time) override;
    void LogHit(CActor* attacker, IGameObj* target, const DamageResult& result, bool multi) override;

    std::int32_t Arrows() const { return arrows_; }
    std::int32_t ExtraCondition() const { return extraCondition_; }
    std::int32_t ExtraChance() const { return extraChance_; }

    bool armed = false;

protected:
    /// While armed, the condition request follows the last arrow to each target.
    void AfterLastArrow(HitRecord& record, float time, float& maxFx) override;
    /// A result turned back by the curse-reflection talisman: its line, the holder's
    /// reaction and a record of its own for the holder, which alone takes it.
    bool BeforeResult(std::size_t index, const DamageResult& result, float time, bool shown) override;

private:
    std::int32_t arrows_;
    std::int32_t extraCondition_;
    std::int32_t extraChance_;
    float flightEnd_ = 0.0f;
};
