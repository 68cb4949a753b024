#pragma once
// Youmu's two swords: a strike that ignores the defender's defence, then, 0.08 s after each
// target's last hit, a second swing at it. The second swing sends a spirit to its death,
// clears a disturbed mind (six conditions), or else deals an ordinary hit. The cuts alternate
// two slash effects.

#include "game/actors/ConditionController.h"
#include "game/attacks/CStrikeAttack.h"

#include <array>
#include <cstdint>
#include <string>

class TwoSwords : public CStrikeAttack {
public:
    static constexpr float kSecondSwingDelay = 0.08f;
    static constexpr HitFx kFirstSlash{87, 47, -1, 50, 15, 1.0f};
    static constexpr HitFx kSecondSlash{88, 47, -1, 50, 15, 1.0f};
    /// The conditions the second swing clears, in the order it tries them.
    static constexpr std::array<eConditionType, 6> kMindConditions{Melancholic, Confusion, Trip,
                                                                   Yukkuri,     Berserk,   Hypnotic};

    using CStrikeAttack::CStrikeAttack;

    /// The strike's Begin, then the two slash records (the ordinary record's tint and offsets)
    /// and the critical one (the strike's own).
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// The first swing with the defence term multiplied by 0, then a second swing at every
    /// target of it; always true.
    bool Execute() override;
    /// A critical hit shakes the camera and shows the critical record; other hits alternate
    /// the two slashes. Every hit advances the counter.
    void AddHitEffects(IGameObj* target, bool critical, float time, std::int32_t effectMode) override;
    /// The strike's line, then the line of a cleared condition.
    void LogHit(CActor* attacker, IGameObj* target, const DamageResult& result, bool multi) override;
    void AddHitLog(CActor* attacker, IGameObj* target, const DamageResult& result, bool multi, float time) override;

    /// Hits shown since the last Execute.
    std::int32_t HitCounter() const { return hitCounter_; }

private:
    void SecondSwing(HitRecord& record);
    /// "%sは、%s状態が解除された！" for a result that removed a condition, else empty.
    static std::string ClearedText(IGameObj* target, const DamageResult& result);

    std::array<HitFx, 3> slashes_{kFirstSlash, kSecondSlash, kCriticalFx};
    std::int32_t hitCounter_ = 0;
};
