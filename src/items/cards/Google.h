#pragma once
// The chosen item is searched for and identified.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class Google final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// An unknown item (or kind) becomes known; a known one stays as it is.
    static void Search(IItemImpl& item);
};
