#pragma once
// The realization trap: one carried item that is not worn and is no money turns into its
// price in the purse.

#include "items/CTrapImpl.h"

class CRealizationTrap : public CTrapImpl {
public:
    static constexpr std::int32_t kPurseLimit = 999'999'999;

    bool Trigger(CCommandController* commands, CActor* actor) override;

    /// The item's price (a container's with its contents) goes into the owner's purse, up to
    /// the limit; unpaid goods are owed to the shop; the item and what it holds are destroyed.
    static void ConvertToMoney(CActor& owner, IItemImpl& item);
};
