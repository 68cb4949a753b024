/*
 * Keeps one list of input devices and polls them together. GetInstance opens the input context and
 * has the pads enumerated on first use; CreateDevice then searches the list before it makes or
 * fetches a device, so asking again for the same kind and index gives the same object. Releasing
 * changes only the device's state, and UpdateAll reads that state to decide what to poll.
 */
#include "engine/input_system/KaInputSystem.h"

#include "engine/input_system/KaDI8GamePadDevice.h"
#include "engine/input_system/KaDI8GamePadManager.h"
#include "engine/input_system/KaDI8KeyboardDevice.h"
#include "engine/input_system/KaDI8MouseDevice.h"

namespace Kavra::InputSystem {
namespace {

KaDI8GamePadManager& PadManager() { return *System::singleton<KaDI8GamePadManager>::GetInstance(); }

// Puts a device made by this system in use or back to released.
void SetDeviceState(IKavraInputDevice* device, std::int32_t state)
{
    // A null pointer and a null pad fail all three casts, so both pass through here unchanged.
    if (auto* keyboard = dynamic_cast<KaDI8KeyboardDevice*>(device))
        keyboard->SetState(state);
    else if (auto* mouse = dynamic_cast<KaDI8MouseDevice*>(device))
        mouse->SetState(state);
    else if (auto* pad = dynamic_cast<KaDI8GamePadDevice*>(device))
        pad->SetState(state);
}

} // namespace

KaInputSystem* KaInputSystem::GetInstance()
{
    KaInputSystem* system = System::singleton<KaInputSystem>::GetInstance();
    // input_ stays null until Initialize has opened it, so a back-end that failed to open is tried
    // again on the next call.
    if (system && !system->input_ && !system->Initialize())
        return nullptr;
    return system;
}

bool KaInputSystem::Initialize()
{
    input_ = platform::InputContext::Open();
    if (!input_)
        return false;
    return PadManager().Enumerate(input_.get());
}

KaInputSystem::~KaInputSystem()
{
    // The devices were created with the input context, so the list lets them go while the context
    // still exists.
    devices_.clear();
    input_.reset();
}

template <class Device>
IKavraInputDevice* KaInputSystem::CreateSystemDevice(std::int32_t kind)
{
    // The search uses index 0 whatever index the caller gave, which keeps the keyboard and the
    // mouse to one object each.
    if (IKavraInputDevice* existing = FindDevice(kind, 0)) {
        SetDeviceState(existing, kDeviceInUse);
        return existing;
    }
    auto device = std::make_shared<Device>();
    // A device that fails here never enters the list, so a later call starts afresh with a new
    // one.
    if (!device->Create(input_.get()))
        return nullptr;
    device->SetState(kDeviceInUse);
    devices_.push_back(device);
    return device.get();
}

IKavraInputDevice* KaInputSystem::CreateDevice(std::int32_t kind, std::int32_t index)
{
    switch (kind) {
    case kKeyboardDevice: return CreateSystemDevice<KaDI8KeyboardDevice>(kind);
    case kMouseDevice: return CreateSystemDevice<KaDI8MouseDevice>(kind);
    case kGamePadDevice: {
        IKavraInputDevice* pad = FindDevice(kind, index);
        if (!pad) {
            std::shared_ptr<IKavraInputDevice> found = PadManager().GetPad(index);
            if (!found)
                return nullptr;
            // A null pad joins the list too; it reports the index it was made for, so the next
            // request finds it again.
            devices_.push_back(found);
            pad = found.get();
        }
        SetDeviceState(pad, kDeviceInUse); // a null pad stays as it is
        return pad;
    }
    default: return nullptr;
    }
}

void KaInputSystem::ReleaseDevice(IKavraInputDevice* device) { SetDeviceState(device, kDeviceReleased); }

void KaInputSystem::UpdateAll()
{
    for (const auto& device : devices_) {
        // A null pad reports itself released and is therefore skipped.
        std::int32_t state = device->GetState();
        if (state == kDeviceInUse || state == kDeviceUnavailable)
            device->Poll();
    }
}

IKavraInputDevice* KaInputSystem::FindDevice(std::int32_t kind, std::int32_t index) const
{
    for (const auto& device : devices_)
        if (device->GetKind() == kind && device->GetIndex() == index)
            return device.get();
    return nullptr;
}

KaKeyboardDevice* KaInputSystem::GetKeyboard() const
{
    // The cast of a null result is null again, so this answers null until CreateDevice has made
    // the keyboard.
    return dynamic_cast<KaKeyboardDevice*>(FindDevice(kKeyboardDevice, 0));
}

KaMouseDevice* KaInputSystem::GetMouse() const { return dynamic_cast<KaMouseDevice*>(FindDevice(kMouseDevice, 0)); }

KaGamePadDevice* KaInputSystem::GetGamePad(std::int32_t index) const
{
    return dynamic_cast<KaGamePadDevice*>(FindDevice(kGamePadDevice, index));
}

// Asks the pad manager rather than devices_, so pads that nobody has created through CreateDevice
// count as well.
std::uint32_t KaInputSystem::GetGamePadCount() const { return PadManager().GetPadCount(); }

} // namespace Kavra::InputSystem
