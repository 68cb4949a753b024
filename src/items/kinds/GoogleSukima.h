#pragma once
// Identifies what is put in.

#include "items/kinds/CSukimaImpl.h"

class GoogleSukima : public CSukimaImpl {
public:
    void OnInsert(CCommandController* commands, CActor* actor, IItemImpl* item, float delay) override;
};
