#pragma once
// An equipped Burnout that flares at the end of an actor's action: a tenth of its HP (at
// least 1) burns away, the item under it burns up, and its carried items thaw. Decided when
// prepared, applied 0.8 s into the presentation.

#include "game/actions/ActAction.h"
#include "game/actors/DamageResult.h"

#include <cstdint>

class CActor;

class CBurnoutAction : public ActAction {
public:
    static constexpr float kApplySeconds = 0.8f;
    static constexpr std::int32_t kHitKind = 15;  // an equipped ability
    static constexpr std::int32_t kBurnout = 47;  // the ability, the cause id of its death

    explicit CBurnoutAction(CActor* actor);

    std::int32_t GetType() const override { return 21; }
    /// Decides the loss through the actor's ReceiveHit and builds the flare; stops a dash. True.
    bool Prepare() override;

    const DamageResult& Result() const { return result_; }

private:
    void Apply();

    CActor* burning_;
    DamageResult result_;
};
