#pragma once
// Sends what is put in to storage. Whether storage takes it is judged when the item is sent;
// an item storage refuses, or a paid item in an unpaid container, drops at the user's feet.

#include "items/kinds/CSukimaImpl.h"

class StorageSukima : public CSukimaImpl {
public:
    void OnInsert(CCommandController* commands, CActor* actor, IItemImpl* item, float delay) override;
};
