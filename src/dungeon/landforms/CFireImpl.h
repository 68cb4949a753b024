#pragma once
// A fire (kind 2): burns actors that step in or stand in it at turn end, swallows items and
// grows by them, weakens every turn end and goes out when its strength is spent or when
// natural water or a fire-eater puts it out. Its owner is credited for its kills.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class CFireImpl : public ILandformImpl {
public:
    static constexpr std::int32_t kFreshStrength = 25;

    using ILandformImpl::ILandformImpl;
    void Setup() override;
    /// Strength, then the owner's object id (-1 for none).
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool OnTurn(CCommandController& commands, CLandform* self) override;
    bool LetsWalkersPass() const override { return false; }
    bool AcceptsThrownItems() const override { return true; }
    bool AffectsFloatingActors() const override { return true; }

    /// Puts the fire out once: the next-to-fire marks it alone kept go, and it is retired.
    void Extinguish();
    /// A weaker fire is raised to fresh strength (the burn-out tag on a burning cell).
    void Rekindle();
    /// Burns the actor: false when it is not affected; `died` tells whether the burn kills.
    bool Burn(CActor& actor, CCommandController& commands, bool& died);

    std::int32_t GetStrength() const { return strength_; }
    void SetStrength(std::int32_t strength);
    /// The actor credited for the fire's kills, looked up by its id: null once it is gone.
    CActor* GetOwnerActor() const;
    void SetOwnerActor(CActor* actor);
    bool IsExtinguished() const { return extinguished_ != 0; }

private:
    void UpdateSize();
    /// The fire grows by what it swallowed when the list plays.
    void GrowLater(CCommandController& commands);

    std::int32_t strength_ = kFreshStrength;
    std::uint8_t extinguished_ = 0;
    // Actors are kept by object id: either may die and be deleted while the fire burns on.
    std::int32_t ownerId_ = -1;
    std::int32_t lastBurnedId_ = -1;
};
