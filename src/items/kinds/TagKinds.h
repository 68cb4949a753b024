#pragma once
// The tag factory: the class of each of the 22 tag kinds.

#include <cstdint>

class IItemImpl;

/// The object of a tag kind's class, or null outside 0..21.
IItemImpl* CreateTagImpl(std::int32_t kind);
