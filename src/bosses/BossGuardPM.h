#pragma once
// The guard robot's mass-produced robots: quick for good, each under a magnetic field of its
// own (fixed for its life) that, once charged by two of its actions, makes certain kinds of
// hit harmless; a hit drops the field until two more actions have charged it again.

#include "game/actors/IActorImpl.h"

#include <cstdint>
#include <memory>

class CEffect;

class BossGuardPM : public IActorImpl {
public:
    static constexpr std::uint8_t kFullCharge = 2;

    explicit BossGuardPM(CActor& owner);
    ~BossGuardPM() override;

    /// The base record, then field mode and charge.
    void Save(Serializer& out) const override;
    /// Reads it back: a field mode outside 0-2 is rolled again, a charge above full is full;
    /// then the field's aura.
    void Load(Deserializer& in) override;
    /// Guard and Boss (never ExtraBoss, whatever its rank), Quick for good, [0] a plain strike.
    void BuildAttacks() override;
    /// A random field, uncharged, its aura and line.
    void OnPlaced() override;
    void Update(float seconds) override;
    /// The aura over the robot while it stands and its field is up.
    void DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) override;
    /// The field aura's effect while it is drawn (the robot standing, its field charged), else -1.
    std::int32_t AuraShown() const override;
    /// Quick again, then the base rule.
    std::int32_t CanAttackNow() override;
    /// Each action charges the field; the base move or attack.
    void Move() override;
    bool Attack() override;
    /// With the field up: the field's rule, and the field drops when the action plays.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    void ShowFieldAura();
    /// One timed step that empties the charge. True.
    bool QueueFieldReset(CCommandController& commands, std::intptr_t);
    void ResetFieldCharge() { charge = 0; }

    std::int8_t fieldMode = -1;
    std::uint8_t charge = 0;
    CEffect* FieldAura() const { return fieldAura_.get(); }

private:
    void Charge();

    std::unique_ptr<CEffect> fieldAura_;
};
