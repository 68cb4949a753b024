#pragma once
// The invocation trap: up to four enemies of the floor's list come down on the cells around
// the actor, as many as the floor's enemy limit still allows.

#include "items/CTrapImpl.h"

class CInvocationTrap : public CTrapImpl {
public:
    static constexpr std::int32_t kMostCalled = 4;
    static constexpr float kSeenSpawnTime = 2.0f, kFallSeconds = 0.36f;

    bool Trigger(CCommandController* commands, CActor* actor) override;
};
