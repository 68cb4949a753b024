#pragma once
// Byakuren: she walks and fights like any enemy, but now and then, with her target in sight,
// she casts a spell that switches her among three auras. Red turns her to a chain of blows
// that goes on while it lands; blue parries every plain weapon blow; yellow quickens her and
// lets her blink to her target's side, strike and blink back. Silence ends any aura.

#include "game/actors/IActorImpl.h"

#include <array>
#include <cstdint>
#include <memory>

class CEffect;

namespace Kavra {
class CTexCacheContainer;
}

class Byakuren : public IActorImpl {
public:
    enum Aura : std::int32_t { None = 0, Red = 1, Blue = 2, Yellow = 3 };
    /// Places of the attack list.
    enum : std::size_t { kKick = 0, kSuper = 1, kSmash = 2, kTeleport = 3 };
    static constexpr std::int32_t kCastChance = 10;
    static constexpr std::int8_t kSmashWeight = 100;
    static constexpr std::int8_t kTeleportWeight = 30;

    explicit Byakuren(CActor& owner);
    /// Lets go of the auras' pictures.
    ~Byakuren() override;

    /// The base record, then the shown aura.
    void Save(Serializer& out) const override;
    /// The shown aura comes back (one outside 0-3 as none); the next aura and the specials'
    /// weights start over at none.
    void Load(Deserializer& in) override;

    /// Float for good, Magician, water underfoot, her rows, the four attacks and the auras;
    /// no ExtraBoss whatever her rank.
    void BuildAttacks() override;
    /// The shown aura moves.
    void Update(float seconds) override;
    /// The shown aura over her.
    void DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) override;
    /// A step, then perhaps the spell.
    void Move() override;
    /// Perhaps the spell, then the chosen attack when it reaches.
    bool Attack() override;
    /// The blue aura parries a plain blow; Silence ends the aura.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    /// Whether the target is within the spell's reach; casts it one time in ten (always when
    /// Unhinged, never when she must use her plain attack).
    bool TrySuperByakuren();
    /// One of the auras other than the shown one, by the game's generator.
    void PickNextAura();
    /// The specials' weights and Quick for an aura.
    void SetAuraWeights(std::int32_t next);
    /// The spell ends: the chosen aura shows.
    void ApplyNextAura() { aura = nextAura; }

    std::int32_t aura = None;
    std::int32_t nextAura = None;

    /// The aura picture of aura 1-3 (null for others).
    CEffect* AuraEffect(std::int32_t which) const;

private:
    void SetUpAuraEffects();
    void ReleaseAuraEffects();
    /// Starts the choice over and chooses again under the present weights.
    void Rechoose();
    std::int32_t TurnNumber() const;

    Kavra::CTexCacheContainer* bank_ = nullptr; // the bank the auras' pictures are held from
    std::uint32_t effectIds_ = 0; // the auras are drawn by her, never listed on the floor
    std::array<std::unique_ptr<CEffect>, 3> auraEffects_;
};
