#pragma once
// The card factory, declared beside the item factory that calls it; the card kinds define it.

#include <cstdint>

class IItemImpl;

/// A new object of the card class of a kind (eCardType 0..40), not yet initialised; null
/// outside.
IItemImpl* CreateCardImpl(std::int32_t kind);
