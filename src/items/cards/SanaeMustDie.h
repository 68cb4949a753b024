#pragma once
// Every enemy of the floor grows: a level drawn between its own and 99, or, for a kind that
// grows by rank, its kind's last rank. The floor's own bosses are left alone.

#include "items/cards/CCardImpl.h"

class SanaeMustDie final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void Empower(CActor& user);
};
