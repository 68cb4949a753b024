#pragma once
// The fake item host (support/FakeActorItemHost.h) that also tells what its containers hold:
// a test names the items inside each container.

#include "game/actors/IItemContents.h"
#include "support/FakeActorItemHost.h"

#include <map>
#include <vector>

class ContainerItemHost : public FakeActorItemHost, public IItemContents {
public:
    std::vector<IItemImpl*> ContentsOf(const IItemImpl* container) override
    {
        auto it = Inside.find(container);
        return it == Inside.end() ? std::vector<IItemImpl*>{} : it->second;
    }
    /// The items inside each container.
    std::map<const IItemImpl*, std::vector<IItemImpl*>> Inside;
};
