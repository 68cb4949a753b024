#pragma once
// The tags whose effect is the item effect and one condition hit, and the kinds that are only
// their row of conditions (freezing, silence, mimicry, grudge and curse reflection).

#include "items/kinds/CTagImpl.h"

/// Condition tags: the item effect, then the kind's condition hit.
class CConditionTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;

protected:
    /// The condition, its turns (-1 its own length) and the floor flag for this target.
    struct Hit {
        std::int32_t condition = -1;
        std::int32_t turns = -1;
        bool floors = false;
    };
    /// The hit for the target; condition -1 gives the item effect only.
    virtual Hit HitFor(const CActor& target);
};

class CFreezeTag : public CConditionTag {};
class CSilenceTag : public CConditionTag {};
class CMimicTag : public CConditionTag {};
class CCounterGrudgeTag : public CConditionTag {};
class CCounterCurse : public CConditionTag {};
