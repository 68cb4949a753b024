#pragma once
// Tenshi: a celestial swordswoman whose earthquake grows with her rank, from a short shake
// around her to one that moves the whole floor; at rank Boss she also rushes in with her sword.

#include "game/actors/IActorImpl.h"

class Tenshi : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Her race and quake row; entry 0 the slash, 1 the quake of her rank, 2 the sword rush.
    void BuildAttacks() override;
    /// A floor-wide quake needs no target; anything else needs its target in reach.
    std::int32_t CanAttackNow() override;
    /// Without a target the floor-wide quake is aimed at the leader, who stands only for a
    /// target: it shakes the whole floor.
    bool Attack() override;
    /// With ExtraBoss every actor is a target at priority 3; else the plain enemy's filter.
    bool FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const override;
    bool AimsAtPartyAndDecoysOnly() const override;
};
