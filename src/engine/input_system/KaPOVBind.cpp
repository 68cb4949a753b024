/*
 * Decides from a pad's current hat reading whether a direction bind holds its key down.
 */
#include "engine/input_system/KaPOVBind.h"

#include "engine/input_system/KaGamePadDevice.h"

namespace Kavra::InputSystem {

bool KaPOVBind::IsActive(const KaGamePadDevice& pad) const
{
    std::int32_t pov = pad.GetPOV();
    if (pov < 0)
        return false;
    // Angle 9000 with tolerance 100 accepts 8900 to 9100, both ends included.
    return angle_ - tolerance_ <= pov && pov <= angle_ + tolerance_;
}

} // namespace Kavra::InputSystem
