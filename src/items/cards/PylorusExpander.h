#pragma once
// The chosen container gets one more place.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class PylorusExpander final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
