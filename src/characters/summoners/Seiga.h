#pragma once
// Seiga: a hermit who calls up jiang-shi around her, raises a dying one beside her, and from
// Rank03 walks through the rock, opening the walls she comes out of on ordinary floors.

#include "game/actors/IActorImpl.h"

class Seiga : public IActorImpl {
public:
    /// Attack-list entries she queues herself.
    static constexpr std::int32_t kReviveEntry = 2;
    static constexpr std::int32_t kCavingEntry = 3;
    /// Her casting row.
    static constexpr std::int32_t kCastRow = 25;

    using IActorImpl::IActorImpl;

    /// Float, water, walls from Rank03; standing rows at 10 per second, the casting row;
    /// [0] strike, [1] jiang-shi summon, [2] revival, [3] digging (the last two never chosen).
    void BuildAttacks() override;
    /// Below Rank03 the default move. From Rank03 a step toward the goal, or a wander that
    /// keeps mostly straight, through walls too; on an ordinary floor a wall she steps into is
    /// dug open after the step.
    void Move() override;
    /// The summoners' attack (Alice::AttackWithChoosable).
    bool Attack() override;

    /// A dying Yoshika asks to be raised: an able, awake Seiga next to her does it on half the
    /// rolls (always under Unhinged) by queueing her revival. True when queued: the death is
    /// called off.
    bool TryReviveJiangShi(CActor& dying);

private:
    /// The neighbour she wanders to: straight ahead nine times in ten when she may step there,
    /// else one of the five cells ahead, else one of the three behind; null when boxed in.
    CCell* WanderGoal();
};
