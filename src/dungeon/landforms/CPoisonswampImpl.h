#pragma once
// A poison swamp (kind 46): an enemy or non-player wading in loses part of its attack until it
// leaves (a Medicine gains instead), the player and partners lose strength on entering and at
// every further turn end spent in it; drugs thrown in may turn to poison. It refuses items
// until its first turn end.

#include "dungeon/landforms/ILandformImpl.h"

#include <cstdint>

class CPoisonswampImpl : public ILandformImpl {
public:
    /// What a drain did.
    enum DrainResult : std::int32_t { kNothing = 0, kStrength = 1, kAttackUp = 2, kAttackDown = 3 };

    using ILandformImpl::ILandformImpl;
    void Setup() override;
    /// The victim's id, its saved attack and the first-step byte; -1 alone without victim.
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
    bool OnLeave(CCommandController& commands, IGameObj* leaving) override;
    bool OnTurn(CCommandController& commands, CLandform* self) override;
    bool LetsItemsLie() const override { return turned_ != 0; }

    /// What draining the actor does (a repeat drains only the party).
    static DrainResult DrainOf(const CActor& actor, bool repeat);
    /// Adds the drain to the list, applied when the list plays; what it does.
    DrainResult Drain(CCommandController& commands, CActor& actor, bool repeat);
    /// The actor wading in, looked up by its id: null once it is gone.
    CActor* Victim() const;

private:
    void PoisonEffect(CCommandController& commands, CActor& victim);
    void RestoreVictim(CActor* victim);
    bool EnterActor(CCommandController& commands, CActor& actor);

    std::uint8_t turned_ = 0;
    std::int32_t victimId_ = -1; // by id: the victim may die and be deleted while it wades
    std::int32_t savedAttack_ = -1;
    std::uint8_t firstStep_ = 1;
};
