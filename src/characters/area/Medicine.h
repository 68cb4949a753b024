#pragma once
// Medicine: a poison doll who sprays gloom or a nerve poison on an actor beside her; at rank
// Boss her poisons reach everyone she can see but Reimu.

#include "game/actors/IActorImpl.h"

class Medicine : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Her race and spraying row; entry 0 the strike, 1 and 2 her two poisons of her rank.
    void BuildAttacks() override;
    /// With ExtraBoss every actor but Reimu is a target, Tenshi first (priority 2, the others
    /// 3); else the plain enemy's filter.
    bool FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const override;
    bool AimsAtPartyAndDecoysOnly() const override;
};
