#pragma once
// Writes its uses onto another tag; thrown at certain enemies it becomes a tag of their kind.

#include "items/kinds/CTagImpl.h"

class CWhiteTag : public CTagImpl {
public:
    /// Spends all its uses and, on a target tag, adds them to it.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// On certain enemies the tag becomes another kind and sticks to them.
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// The kind the tag becomes on an actor kind, -1 for none (draws for Mokou only).
    static std::int32_t KindFor(std::int32_t actorType, CActor& drawer);
};
