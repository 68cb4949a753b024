#pragma once
// The barrage points one shot of each barrage type (normal, radial, burst, chain) costs: the
// leader pays it to fire and the head-up display counts the shots in stock by it.

#include <cstdint>

inline constexpr std::int32_t kBarrageCost[4] = {1, 3, 5, 10};
