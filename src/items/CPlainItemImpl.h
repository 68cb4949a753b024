#pragma once
// An item with the common behaviour of the base, its kind's texts and the identification
// alias: what the card and trap bases build on until their families exist.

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
