#pragma once
// The container factory: the class of each container kind. The spare and preserving kinds are
// plain containers; what sets them apart is their flags in the parameter table.

#include <cstdint>

class IItemImpl;

/// The object of a container kind's class, or null outside 0..14.
IItemImpl* CreateSukimaImpl(std::int32_t kind);
