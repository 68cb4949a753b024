#include "engine/input_system/KaGameKeyBinds.h"

#include "engine/input_system/KaAxisBind.h"
#include "engine/input_system/KaDI8GamePadDevice.h"
#include "engine/input_system/KaPOVBind.h"
#include "engine/input_system/KaVirtualKey.h"

#include <memory>

namespace Kavra::InputSystem {
namespace {

constexpr float kStickThreshold = 0.0f;
constexpr std::int32_t kExactAngle = 0;

template <class Bind>
void AddAxis(KaDI8GamePadDevice& pad, std::int32_t key)
{
    pad.AddBind(std::make_shared<Bind>(key, kStickThreshold));
}

template <class Bind>
void AddPov(KaDI8GamePadDevice& pad, std::int32_t key, std::int32_t angle)
{
    pad.AddBind(std::make_shared<Bind>(key, angle, kExactAngle));
}

} // namespace

void AddPadDirectionBinds(KaGamePadDevice& pad)
{
    auto* real = dynamic_cast<KaDI8GamePadDevice*>(&pad);
    if (!real)
        return;
    real->AddExtraKeys(kPadExtraKeys);
    AddAxis<KaYAxisMinusBind>(*real, kPadUpKey);
    AddAxis<KaXAxisPlusBind>(*real, kPadRightKey);
    AddAxis<KaYAxisPlusBind>(*real, kPadDownKey);
    AddAxis<KaXAxisMinusBind>(*real, kPadLeftKey);
    AddPov<KaPOVNBind>(*real, kPadUpKey, 0);
    AddPov<KaPOVEBind>(*real, kPadRightKey, 9000);
    AddPov<KaPOVSBind>(*real, kPadDownKey, 18000);
    AddPov<KaPOVWBind>(*real, kPadLeftKey, 27000);
    // A diagonal holds both neighbouring directions.
    AddPov<KaPOVNEBind>(*real, kPadUpKey, 4500);
    AddPov<KaPOVNEBind>(*real, kPadRightKey, 4500);
    AddPov<KaPOVESBind>(*real, kPadRightKey, 13500);
    AddPov<KaPOVESBind>(*real, kPadDownKey, 13500);
    AddPov<KaPOVSWBind>(*real, kPadDownKey, 22500);
    AddPov<KaPOVSWBind>(*real, kPadLeftKey, 22500);
    AddPov<KaPOVNWBind>(*real, kPadLeftKey, 31500);
    AddPov<KaPOVNWBind>(*real, kPadUpKey, 31500);
}

void ApplyGameButtonBinds(KaVirtualKey& keys, const GameButtonBinds& keyboard, const GameButtonBinds& pad)
{
    constexpr std::int32_t kKeyboardDevice = 0;
    constexpr std::int32_t kPadDevice = 1;
    keys.SetRepeatInterval(kGameRepeatInterval);
    keys.ClearBinds();
    for (int button = 0; button < kGameButtonCount; ++button) {
        keys.Bind(button, kKeyboardDevice, keyboard[button]);
        keys.Bind(button, kPadDevice, pad[button]);
    }
}

} // namespace Kavra::InputSystem
