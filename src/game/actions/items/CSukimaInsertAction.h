#pragma once
// An actor puts items into a container while it has free places: containers, traps, power and
// stairs never go in, a frozen or cursed holder keeps its item, a cursed worn item stays on.

#include "game/actions/ActAction.h"

#include <cstdint>
#include <vector>

class CActor;
class IItemImpl;

class CSukimaInsertAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 15;
    static constexpr float kRefusalWait = 0.4f;

    CSukimaInsertAction(CActor* actor, IItemImpl* item, IItemImpl* target, IItemImpl* spare);
    /// The list is cut to the spare's places when a spare is given.
    CSukimaInsertAction(CActor* actor, std::vector<IItemImpl*> items, IItemImpl* target, IItemImpl* spare);

    std::int32_t GetType() const override { return kTypeId; }
    /// False for an empty list; else builds the refusals and insertions (made when the list
    /// reaches them) and answers true.
    bool Prepare() override;

private:
    void SettlePrices();

    CActor* inserter_;
    std::vector<IItemImpl*> items_;
    IItemImpl* target_;
    IItemImpl* spare_;
    std::int32_t targetPrice_ = 0;
    std::int32_t sparePrice_ = 0;
};
