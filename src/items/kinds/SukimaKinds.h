#pragma once
// The container kinds that react to what is put in, to being used, thrown or carried to a new
// floor. The spare and preserving kinds are plain containers.

#include "items/kinds/CSukimaImpl.h"

/// The object of a container kind's class, or null outside 0..14.
IItemImpl* CreateSukimaImpl(std::int32_t kind);
