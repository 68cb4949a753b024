#pragma once
// Every place holds an enemy of the floor; using it releases them onto the free cells round the
// user, and the places left are the enemies still inside.

#include "items/kinds/CSukimaImpl.h"

class MonsterSukima : public CSukimaImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
