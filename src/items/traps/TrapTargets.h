#pragma once
// What the traps on carried items look at in the actor's inventory.

#include <vector>

class CActor;
class IItemImpl;

/// The carried items that are not worn, in inventory order.
std::vector<IItemImpl*> UnequippedItems(CActor& actor);
