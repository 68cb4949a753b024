#pragma once
// The chosen item becomes a big waffle (one time in ten an Echigo short cake).

#include "items/cards/CCardImpl.h"

#include <cstdint>

class EchigoShort final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// A food of the kind takes the item's place; unpaid goods are charged first; the item goes.
    static void Transform(IItemImpl& item, std::int32_t foodKind);
};
