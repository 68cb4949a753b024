#pragma once
// Suika: an ogre who strikes two cells along a line with her gourd and, from her third rank
// on, throws fireworks at foes far away, seen or not, as long as they lie within its reach.

#include "game/actors/IActorImpl.h"

class Suika : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Her gourd-swing rows 8-15 (the sixth picture held), Ogre and Exocet; [0] the gourd, and
    /// from Rank03 [1] the firework.
    void BuildAttacks() override;
    /// No method: no candidates. The firework: every hostile actor she sees or that lies in
    /// its reach (only decoys once one is found), scored by squared distance and priority.
    /// Any other method: the plain gathering.
    void GatherTargets() override;
    /// 1 when the chosen method reaches the target and is the firework or the target is in
    /// sight within range 1.
    std::int32_t CanAttackNow() override;
    /// Not an able enemy: the gourd. Then the plain attack.
    bool Attack() override;

    /// The lowest rank byte that throws fireworks (Rank03).
    static constexpr std::int32_t kFireworkRank = 2;
};
