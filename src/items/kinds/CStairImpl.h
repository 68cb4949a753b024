#pragma once
// A magic square lying on a floor as its way onward or back: texts only.

#include "items/IItemImpl.h"

class CStairImpl : public IItemImpl {
public:
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
};
