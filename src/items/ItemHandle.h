#pragma once
// An item named by its registry serial: what a deferred step holds in place of the item, as
// the item may be destroyed, and its address reused by a new one, before the step runs.

#include <cstdint>

class IItemImpl;

class ItemHandle {
public:
    ItemHandle() = default;
    explicit ItemHandle(const IItemImpl* item);

    /// The registered item, or null when it is gone (or there was none).
    IItemImpl* Get() const;
    std::int32_t Serial() const { return serial_; }

private:
    std::int32_t serial_ = -1;
};
