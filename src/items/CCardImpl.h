#pragma once
// The base of the spell-card kinds. It stands in for the card kinds until the card effects
// exist: every card kind is this class, names and texts come from the item texts, and the
// family operations do nothing.

#include "items/CPlainItemImpl.h"

#include <vector>

class CCardImpl : public CPlainItemImpl {
public:
    /// Appends the card's effect on the targets; the stand-in appends nothing.
    virtual void ApplyToTargets(CCommandController* commands, CActor* user, const std::vector<CActor*>& targets,
                                std::int32_t conditionKind, float delay);
    virtual void OnTargetHit(CCommandController* commands, CActor* user, CActor* target, float delay);
    virtual void QueueUserIdle(CCommandController* commands, CActor* user, float delay);
};
