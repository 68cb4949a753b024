#pragma once
// What the item registry tells of a container's contents; an item host that can answer
// implements it beside IActorItemHost.

#include <vector>

class IItemImpl;

class IItemContents {
public:
    virtual ~IItemContents() = default;
    /// The items a container holds, in order (empty for any other item).
    virtual std::vector<IItemImpl*> ContentsOf(const IItemImpl* container) = 0;
};
