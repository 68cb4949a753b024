#pragma once
// The boss Tenshi: she never walks. An aurora barrier cuts every hit on her to a tenth while
// a LightStone lives; every fifth attack brings a field-wide thunder; when the enemies thin
// out (or a LightStone stands) a countdown runs to a summon of funnels and stones; heavy hits
// and hits from afar are answered by counters queued on the turn loop. A gauge of keystones
// decorates her.

#include "bosses/BossTenshiGauge.h"
#include "game/actors/IActorImpl.h"

#include <cstdint>
#include <memory>

class CEffect;

class BossTenshi : public IActorImpl {
public:
    /// Her attack list.
    enum Entry : std::int32_t { kSlash = 0, kEarthQuake = 1, kSummon = 2, kThunder = 3, kHisouten = 4 };
    static constexpr std::int32_t kThunderEvery = 5;
    static constexpr std::int32_t kSummonAfter = 10;
    static constexpr std::int32_t kBarrierEffect = 213;

    explicit BossTenshi(CActor& owner);
    /// Lets go of the barrier's bank entry.
    ~BossTenshi() override;

    /// The base record, then the barrier flag and the two countdowns (9 bytes).
    void Save(Serializer& out) const override;
    /// Reads them back; the barrier stands again on her cell when it stood.
    void Load(Deserializer& in) override;
    /// Races ExtraBoss and HeavenRace, her motion rows, the five attacks, the gauge and the
    /// barrier (raised).
    void BuildAttacks() override;
    void OnPlaced() override { RaiseBarrier(); }
    void Update(float seconds) override;
    /// The gauge behind her.
    void DrawBefore(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) override;
    /// The barrier in front of her while it stands.
    void DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) override;
    /// Always 1: she answers with whatever reaches, and the thunder reaches anywhere.
    std::int32_t CanAttackNow() override { return 1; }
    /// The countdowns, the thunder before the chosen attack, the forced summon; whether an
    /// action was queued.
    bool Attack() override;
    /// Starts the summon countdown when the enemies thin out or a LightStone stands; breaks
    /// the barrier when no LightStone lives.
    void OnDeaths(const std::vector<DeadInfo>& deaths) override;
    /// Queues the counter as an attack on the other actor.
    bool React(const ReactionInfo& reaction) override;
    /// The barrier's tenth, then a counter for a heavy hit or an ordinary hit from afar.
    void OnHit(DamageResult& result, const DamageRequest& request) override;
    /// 1285 x 855 around the position.
    void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at, const MotionRow* row) const override;

    /// The barrier stands on her cell.
    void RaiseBarrier();
    /// The thunder's charge and release of the gauge.
    void ChargeGauge();
    void ReleaseGauge();
    /// Whether an actor of kind Lightstone with HP lives on her floor.
    bool IsLightStoneAlive() const;

    bool BarrierUp() const { return barrierUp_ != 0; }
    std::int32_t ThunderCountdown() const { return thunderCountdown_; }
    std::int32_t SummonCountdown() const { return summonCountdown_; }
    void SetSummonCountdown(std::int32_t turns) { summonCountdown_ = turns; }
    const CEffect* BarrierEffect() const { return barrierEffect_.get(); }
    BossTenshiGauge& Gauge() { return gauge_; }

private:
    void SetUpBarrierEffect();
    void PlaceBarrier();
    void QueueCounter(const DamageRequest& request, std::int32_t amount, Entry entry);

    std::uint8_t barrierUp_ = 0;
    std::int32_t thunderCountdown_ = kThunderEvery;
    std::int32_t summonCountdown_ = 0;
    std::unique_ptr<CEffect> barrierEffect_;
    bool barrierHeld_ = false; // the bank entry of the barrier is referenced
    BossTenshiGauge gauge_;
};
