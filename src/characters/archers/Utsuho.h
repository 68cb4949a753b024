#pragma once
// Utsuho: a floating nuclear bird. Her normal attack is a long shot; whenever she shares a
// room with the leader she may melt down on top of her move or attack, growing stronger each
// time; she dives at the party along a line; an instant-defeat hit only powers her up.

#include "game/actors/IActorImpl.h"

class Utsuho : public IActorImpl {
public:
    explicit Utsuho(CActor& owner) : IActorImpl(owner) {}

    /// Rows 25-26, Ear, permanent Float, Exocet, Boss, water; [0] the shot, [1] the meltdown,
    /// [2] the dive.
    void BuildAttacks() override;
    /// The default move, then perhaps a meltdown.
    void Move() override;
    /// Perhaps a meltdown, then the default attack; true when either queued an action.
    bool Attack() override;
    /// An instant-defeat hit takes no HP: strength grows by 2 and she gains ten levels.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    /// A roll of 20 in 100 (certain under Unhinged) and the leader in her room: queues the
    /// meltdown on herself. Whether it queued one.
    bool TryNuclearRunaway();
};
