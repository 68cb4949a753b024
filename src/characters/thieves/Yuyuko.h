#pragma once
// Yuyuko: a floating ghost who passes through walls and strikes through them, finds her prey
// anywhere on the floor and chases Mystia whenever she can. Once she decides to attack she
// keeps to it until she has. Her gluttony eats the player's food on the spot.

#include "game/actors/IActorImpl.h"

#include <cstdint>

class Yuyuko : public IActorImpl {
public:
    /// Percent of the rolls on which she decides to attack.
    static constexpr std::int32_t kAttackChance = 70;
    /// Percent of the steps she wanders off instead of closing in.
    static constexpr std::int32_t kWanderChance = 30;

    explicit Yuyuko(CActor& owner) : IActorImpl(owner) {}
    ~Yuyuko() override = default;

    /// The base record only: the decision is not kept.
    void Save(Serializer& out) const override { IActorImpl::Save(out); }
    void Load(Deserializer& in) override { IActorImpl::Load(in); }
    /// Float, Spirit, Steal; walls, blocked cells and water open (walls cut at corners too);
    /// [0] the strike, [1] her gluttony, both striking through walls.
    void BuildAttacks() override;
    /// Every living actor of the floor her filter accepts, seen or not; decoys come first.
    void GatherTargets() override;
    /// Never at Mystia while an able enemy; yes once decided; else a roll and the reach.
    std::int32_t CanAttackNow() override;
    /// After Mystia while an able enemy; next to her prey she drifts; else mostly closer.
    void Move() override;
    /// The decision is spent; the base attack.
    bool Attack() override;
    /// Mystia at priority 2; anyone else by the base's filter.
    bool FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const override;
    bool AimsAtPartyAndDecoysOnly() const override { return false; }

    bool decided = false;

private:
    /// Whether the chosen target is a Mystia she chases as an able enemy.
    bool ChasingMystia() const;
};
