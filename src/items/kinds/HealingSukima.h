#pragma once
// Every item put in heals HP, strength and bad conditions fully; filling the last place puts the
// user to sleep.

#include "items/kinds/CSukimaImpl.h"

class HealingSukima : public CSukimaImpl {
public:
    void OnInsert(CCommandController* commands, CActor* actor, IItemImpl* item, float delay) override;
};
