#pragma once
// The chosen shield grows by 1 to 3 (up to its limit) and loses its curse.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class Metalization final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void Strengthen(IItemImpl& shield, CActor& user);
};
