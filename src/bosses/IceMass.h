#pragma once
// The ice boss's thrown block of ice: it never misses its roll of the skill rule, hurts double
// an actor that floats, then freezes up to two things the player carries, brings the target
// down to the ground and slows it.

#include "game/attacks/CAttackMethod.h"

#include <cstdint>

class IceMass : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 19;

    /// Hit kind 1, damage kind 0, range type 3, reach 5, weight 40.
    explicit IceMass(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Stores the participants and clears the result.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// The target is the only one: the normal-attack damage (doubled while it floats), the
    /// skill's hit roll, received by the target. False without an actor to hit.
    bool Execute() override;
    /// The throw, the block's flight and its crash; unseen, the result and the aftermath at once.
    void Present() override;

    /// After a landed hit: the damage line, the frozen items, then Slow and no more Float for a
    /// survivor, the death of one that fell; the boss turns back to her standing row.
    static void AfterHit(CActor* boss, IGameObj* target, const DamageResult& result);
    /// Up to two of the player's carried items, picked at random (the same one may come twice).
    static void FreezeItems(CActor* boss, IGameObj* target);

    const DamageResult& Result() const { return result_; }

private:
    DamageResult result_;
};
