#pragma once
// The keyboard: keys 0..143 in the engine's keyboard order (platform/window/KeyCodes.h).

#include "engine/input_system/IKavraInputDevice.h"
#include "engine/input_system/IKavraKeyBase.h"

namespace Kavra::InputSystem {

class KaKeyboardDevice : public IKavraInputDevice, public IKavraKeyBase {
public:
    /// The current 256-byte state, indexed by keyboard code (0x80 down).
    virtual const std::uint8_t* GetKeyStates() const = 0;
};

} // namespace Kavra::InputSystem
