/*
 * Builds the pad list, in which a pad's position is also its index, and fills gaps with null pads
 * on request.
 */
#include "engine/input_system/KaDI8GamePadManager.h"

#include "engine/input_system/KaDI8GamePadDevice.h"
#include "engine/input_system/KaNullGamePadDevice.h"
#include "platform/window/JoystickSource.h"

namespace Kavra::InputSystem {

bool KaDI8GamePadManager::Enumerate(platform::InputContext* input)
{
    for (const platform::JoystickInfo& info : platform::ListJoysticks()) {
        // The size is taken before the push, so it equals the new pad's position.
        pads_.push_back(std::make_shared<KaDI8GamePadDevice>(info, static_cast<std::int32_t>(pads_.size())));
        ++padCount_;
    }
    for (const auto& pad : pads_) {
        auto* real = dynamic_cast<KaDI8GamePadDevice*>(pad.get());
        // Pads opened before the failing one stay open and listed.
        if (real && !real->Create(input))
            return false;
    }
    return true;
}

std::shared_ptr<IKavraInputDevice> KaDI8GamePadManager::GetPad(std::int32_t index)
{
    if (index < 0)
        return nullptr;
    while (pads_.size() <= static_cast<std::size_t>(index))
        pads_.push_back(std::make_shared<KaNullGamePadDevice>(static_cast<std::int32_t>(pads_.size())));
    return pads_[index];
}

} // namespace Kavra::InputSystem
