#pragma once
// The input system: keyboard, mouse and pad devices in the order they were made, polled
// together once per frame. Devices are made and polled on the game thread.

#include "engine/input_system/IKavraInputDevice.h"
#include "engine/input_system/KaGamePadDevice.h"
#include "engine/input_system/KaKeyboardDevice.h"
#include "engine/input_system/KaMouseDevice.h"
#include "engine/system/singleton.h"
#include "platform/window/InputContext.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kavra::InputSystem {

class KaInputSystem {
public:
    /// The input system, started on first use (the pads are found then); null when the
    /// input back-end cannot start or a found pad cannot be opened.
    static KaInputSystem* GetInstance();

    /// Kind 1 the keyboard, 2 the mouse (index ignored), 3 the pad of this index (a null
    /// pad when there is none); an existing device is put back in use. Null for another
    /// kind, or when the keyboard or mouse cannot be made.
    virtual IKavraInputDevice* CreateDevice(std::int32_t kind, std::int32_t index);
    /// Stops polling the device (state 2); it stays in the list.
    virtual void ReleaseDevice(IKavraInputDevice* device);
    virtual ~KaInputSystem();

    /// Polls every device in use or unavailable, in list order.
    void UpdateAll();
    /// The first device of this kind and index, or null; makes nothing.
    IKavraInputDevice* FindDevice(std::int32_t kind, std::int32_t index) const;
    KaKeyboardDevice* GetKeyboard() const;
    KaMouseDevice* GetMouse() const;
    KaGamePadDevice* GetGamePad(std::int32_t index) const;
    /// The number of pads found (null pads not counted).
    std::uint32_t GetGamePadCount() const;

private:
    friend class System::singleton<KaInputSystem>;
    KaInputSystem() = default;
    bool Initialize();
    template <class Device>
    IKavraInputDevice* CreateSystemDevice(std::int32_t kind);

    std::unique_ptr<platform::InputContext> input_;
    std::vector<std::shared_ptr<IKavraInputDevice>> devices_;
};

} // namespace Kavra::InputSystem
