#pragma once
// Merges an item put in into the content put in just before it, when that base accepts it; the
// merged item's place is spent.

#include "items/kinds/CSukimaImpl.h"

class CombineSukima : public CSukimaImpl {
public:
    void OnInsert(CCommandController* commands, CActor* actor, IItemImpl* item, float delay) override;
};
