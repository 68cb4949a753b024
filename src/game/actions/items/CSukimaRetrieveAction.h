#pragma once
// An actor takes items out of containers into its inventory, as many as it has free places;
// a frozen or cursed container keeps what it holds.

#include "game/actions/ActAction.h"

#include <cstdint>
#include <vector>

class CActor;
class IItemImpl;

class CSukimaRetrieveAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 16;

    /// The item is kept only when a container holds it.
    CSukimaRetrieveAction(CActor* actor, IItemImpl* item, IItemImpl* spare);
    /// Cut to the spare's places, then only the items held by containers are kept.
    CSukimaRetrieveAction(CActor* actor, std::vector<IItemImpl*> items, IItemImpl* spare);

    std::int32_t GetType() const override { return kTypeId; }
    /// False for an empty list; else builds the refusals and the taking (made when the list
    /// reaches it) and answers true.
    bool Prepare() override;

private:
    CActor* taker_;
    std::vector<IItemImpl*> items_;
    IItemImpl* spare_;
};
