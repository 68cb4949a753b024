#pragma once
// Each new floor lowers what it holds: weapons and shields by one correction point, tags by one
// use; a tag left with none is destroyed and its place goes with it.

#include "items/kinds/CSukimaImpl.h"

class WeakenSukima : public CSukimaImpl {
public:
    void OnFloorChanged(std::int32_t x, std::int32_t y, std::int32_t z) override;
};
