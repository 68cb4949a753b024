#pragma once
// Each new floor raises what it holds: weapons and shields by one correction point, tags by one use.

#include "items/kinds/CSukimaImpl.h"

class StrengthenSukima : public CSukimaImpl {
public:
    void OnFloorChanged(std::int32_t x, std::int32_t y, std::int32_t z) override;
};
