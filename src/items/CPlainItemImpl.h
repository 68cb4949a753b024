#pragma once
// An item of a kind whose own class is not built yet: the common behaviour of the base with the
// kind's texts and the identification alias. It stands in for the weapon, shield, amulet, food,
// drug, tag, container, orb, other, power and stair classes until those families exist.

#include "items/IItemImpl.h"

#include <string>

class CPlainItemImpl : public IItemImpl {
public:
    void UpdateDisplayName() override;
    const char* GetDisplayName() const override;
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;

private:
    std::string displayName_;
};

/// The reading and description an item shows while its kind is hidden.
extern const char* const kHiddenReading;
extern const char* const kHiddenDescription;
