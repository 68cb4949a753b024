/*
 * Each bind picks one axis of the polled pad and one side of it, and leaves the threshold test to
 * the shared IsPlus and IsMinus helpers.
 */
#include "engine/input_system/KaAxisBind.h"

#include "engine/input_system/KaGamePadDevice.h"

namespace Kavra::InputSystem {

bool KaXAxisPlusBind::IsActive(const KaGamePadDevice& pad) const { return IsPlus(pad.GetAxisX()); }

bool KaXAxisMinusBind::IsActive(const KaGamePadDevice& pad) const { return IsMinus(pad.GetAxisX()); }

bool KaYAxisPlusBind::IsActive(const KaGamePadDevice& pad) const { return IsPlus(pad.GetAxisY()); }

bool KaYAxisMinusBind::IsActive(const KaGamePadDevice& pad) const { return IsMinus(pad.GetAxisY()); }

} // namespace Kavra::InputSystem
