#pragma once
// Pulls the first item lying in the user's facing line into the container; a trap pulled springs
// on the user, a power item is used at once.

#include "items/kinds/CSukimaImpl.h"

class VacuumSukima : public CSukimaImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
