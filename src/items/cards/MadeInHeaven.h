#pragma once
// The enemies and other characters of the floor become Quick.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class MadeInHeaven final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
