/*
 * Sets up the game's default controls in two independent steps. AddPadDirectionBinds makes a real
 * pad's stick and hat act as four direction keys, and ApplyGameButtonBinds ties each game button
 * to one keyboard key and one pad key. The direction keys are set during the pad's poll.
 */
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

// Returns the base pointer type, so every instantiation has the same signature and fits the
// function pointer in the table.
template <class Bind>
std::shared_ptr<IKavraGamePadKeyBind> MakePovBind(std::int32_t key, std::int32_t angle)
{
    return std::make_shared<Bind>(key, angle, kExactAngle);
}

// A bind sets a single key, so a diagonal needs two entries: angle 4500 appears once with the up
// key and once with the right key.
struct PovBindEntry {
    std::shared_ptr<IKavraGamePadKeyBind> (*make)(std::int32_t key, std::int32_t angle);
    std::int32_t key;
    std::int32_t angle;
};

// In the order they are added; a diagonal holds both neighbouring directions.
const PovBindEntry kPovBinds[] = {
    {MakePovBind<KaPOVNBind>, kPadUpKey, 0},        {MakePovBind<KaPOVEBind>, kPadRightKey, 9000},
    {MakePovBind<KaPOVSBind>, kPadDownKey, 18000},  {MakePovBind<KaPOVWBind>, kPadLeftKey, 27000},
    {MakePovBind<KaPOVNEBind>, kPadUpKey, 4500},    {MakePovBind<KaPOVNEBind>, kPadRightKey, 4500},
    {MakePovBind<KaPOVESBind>, kPadRightKey, 13500}, {MakePovBind<KaPOVESBind>, kPadDownKey, 13500},
    {MakePovBind<KaPOVSWBind>, kPadDownKey, 22500}, {MakePovBind<KaPOVSWBind>, kPadLeftKey, 22500},
    {MakePovBind<KaPOVNWBind>, kPadLeftKey, 31500}, {MakePovBind<KaPOVNWBind>, kPadUpKey, 31500},
};

} // namespace

void AddPadDirectionBinds(KaGamePadDevice& pad)
{
    // Only a real pad has extra keys to add; a null pad is left as it is.
    auto* real = dynamic_cast<KaDI8GamePadDevice*>(&pad);
    if (!real)
        return;
    // Comes before the binds, because AddBind drops a bind whose extra key does not exist yet.
    real->AddExtraKeys(kPadExtraKeys);
    // Up is the minus side of Y and down the plus side.
    AddAxis<KaYAxisMinusBind>(*real, kPadUpKey);
    AddAxis<KaXAxisPlusBind>(*real, kPadRightKey);
    AddAxis<KaYAxisPlusBind>(*real, kPadDownKey);
    AddAxis<KaXAxisMinusBind>(*real, kPadLeftKey);
    for (const PovBindEntry& entry : kPovBinds)
        real->AddBind(entry.make(entry.key, entry.angle));
}

void ApplyGameButtonBinds(KaVirtualKey& keys, const GameButtonBinds& keyboard, const GameButtonBinds& pad)
{
    constexpr std::int32_t kKeyboardPosition = 0; // positions in the virtual keys' device list
    constexpr std::int32_t kPadPosition = 1;
    keys.SetRepeatInterval(kGameRepeatInterval);
    // Old binds go first, so applying a new set replaces the earlier one.
    keys.ClearBinds();
    for (int button = 0; button < kGameButtonCount; ++button) {
        // The same button number is bound at both positions, once for each device.
        keys.Bind(button, kKeyboardPosition, keyboard[button]);
        keys.Bind(button, kPadPosition, pad[button]);
    }
}

} // namespace Kavra::InputSystem
