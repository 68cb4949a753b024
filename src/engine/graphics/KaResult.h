#pragma once
// The status every graphics operation answers; negative values are failures.

#include <cstdint>

namespace Kavra::Graphics {

using KaResult = std::int32_t;

constexpr KaResult kKaOk = 0;
/// A device reset failed for lack of memory or in the driver.
constexpr KaResult kKaResetFailed = KaResult(0x80000000u);
/// Invalid argument, or the device refused a clear or a reset call.
constexpr KaResult kKaInvalidArgument = KaResult(0x80000001u);
/// The graphics object has no device yet.
constexpr KaResult kKaNoDevice = KaResult(0x80000003u);
/// Making an object failed.
constexpr KaResult kKaCreateFailed = KaResult(0x80000004u);
/// A device call failed, the device is lost, or the operation is not possible now.
constexpr KaResult kKaFailed = KaResult(0x80000008u);

} // namespace Kavra::Graphics
