#pragma once
// Alice: a magician who sends out dolls, by choice beside her target and, now and then, when
// she survives a hit. Her dolls share this behaviour but only ever summon as a reaction; the
// rules that differ test the kind on the status, not the class.

#include "game/actors/IActorImpl.h"

class Alice : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Magician for Alice herself; [0] the strike, [1] the doll summon (weight 10, 0 for a doll).
    void BuildAttacks() override;
    /// AttackWithChoosable.
    bool Attack() override;
    /// An able enemy that survives an HP hit summons a doll against the attacker one time in
    /// five (always under Unhinged): the summon is queued as a reaction.
    void OnHit(DamageResult& result, const DamageRequest& request) override;
    /// The queued summon becomes an attack on the other actor while a cell around is free;
    /// false (nothing queued) otherwise.
    bool React(const ReactionInfo& reaction) override;

    /// The summoners' attack: a chosen method that cannot be chosen by its owner now gives way
    /// to the normal attack, then the default attack runs.
    static bool AttackWithChoosable(IActorImpl& behaviour);
};
