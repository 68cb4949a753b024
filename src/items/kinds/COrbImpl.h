#pragma once
// An orb: the ability of its kind, held up to a piece of equipment to combine into it.

#include "items/IItemImpl.h"

class COrbImpl : public IItemImpl {
public:
    /// The base check; the kinds that no item may carry are refused.
    bool Validate() override;
    const char* GetDisplayName() const override;
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    /// The ability's price, cursed or not.
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;
    /// Tells the holding up and, when the target takes the orb, combines it at the delay.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
