#pragma once
// Turns what is put in into an item of the floor's item table.

#include "items/kinds/CSukimaImpl.h"

class MetamorphoseSukima : public CSukimaImpl {
public:
    void OnInsert(CCommandController* commands, CActor* actor, IItemImpl* item, float delay) override;
};
