#pragma once
// The boss Yamame: she never moves nor attacks on her own, a hit takes at most 1 HP from
// her, and every hit that lands is answered by her miasma, which fells the leader. The hit
// that takes her last HP goes unanswered.

#include "game/actors/IActorImpl.h"

class BossYamame : public IActorImpl {
public:
    static constexpr std::int32_t kVirusEntry = 1;

    using IActorImpl::IActorImpl;

    /// Specter and ExtraBoss; her burst rows 25 and 26; [0] a strike she never uses, [1] the virus.
    void BuildAttacks() override;
    std::int32_t CanAttackNow() override { return 1; }
    void Move() override {}
    bool Attack() override { return false; }
    /// The counter queued by OnHit: the virus, whether or not someone hit her.
    bool React(const ReactionInfo& reaction) override;
    /// A landed hit costs her at most 1, and queues her counter.
    void OnHit(DamageResult& result, const DamageRequest& request) override;
};
