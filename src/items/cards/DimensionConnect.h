#pragma once
// The living partners are called back next to the user; without one, a random item of the
// floor comes under the user's feet instead.

#include "items/cards/CCardImpl.h"

class DimensionConnect final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void CallBack(CActor& user);
};
