#pragma once
// The boss Yamame's answer to every hit that lands on her: her miasma bursts out and the
// leader loses consciousness, a death nothing undoes. Never chosen; only her counter uses it.

#include "game/attacks/CAttackMethod.h"

class VenomousSpiderVirus : public CAttackMethod {
public:
    static constexpr const char* kKnockoutLine = "意識が遠のいてゆく……！";

    using CAttackMethod::CAttackMethod;

    /// 166.
    std::int32_t GetTypeId() const override;
    /// Nothing to decide: true.
    bool Execute() override { return true; }
    /// The burst, then the leader's knockout when it ends.
    void Present() override;
    bool IsVisibleToPlayer() const override { return true; }
    bool CanChoose(IGameObj*) const override { return false; }
    bool CanUseOn(CActor*, IGameObj*) const override { return false; }
};
