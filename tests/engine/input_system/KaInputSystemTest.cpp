/*
 * Tests the input system from simulated keyboard and mouse state up to the game's virtual buttons.
 * Each test gets the singleton, creates the devices it needs, changes the simulated state and
 * calls UpdateAll, after which the devices answer from that poll. Where KaVirtualKey is involved,
 * its Update must follow UpdateAll, since it combines what the devices have read. No pad is
 * attached in these tests, so pad requests yield null pads.
 */
#include "engine/input_system/KaInputSystem.h"

#include "InputFixture.h"
#include "engine/input_system/KaDI8GamePadDevice.h"
#include "engine/input_system/KaGameKeyBinds.h"
#include "engine/input_system/KaVirtualKey.h"
#include "platform/window/ScriptedInput.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kavra::InputSystem;

namespace {

// Keyboard key numbers. The scripted test relies on the default binds tying kUp to game button 0,
// kZ to 5 and kA to 6.
constexpr int kUp = 120, kA = 29, kZ = 43;

using KaInputSystemTest = InputTest;

TEST_F(KaInputSystemTest, WithoutPadsThePadIsANullPad)
{
    KaInputSystem* input = KaInputSystem::GetInstance();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetGamePadCount(), 0u);
    auto* pad = dynamic_cast<KaGamePadDevice*>(input->CreateDevice(kGamePadDevice, 0));
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->IsNull());
    EXPECT_EQ(pad->GetKeyCount(), 0);
    EXPECT_EQ(pad->GetPOV(), -1);
    EXPECT_FALSE(pad->IsDown(kPadUpKey));
    // CreateDevice and GetGamePad hand out the same object for one index.
    EXPECT_EQ(input->GetGamePad(0), pad);

    auto* third = input->CreateDevice(kGamePadDevice, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetIndex(), 2);
    EXPECT_EQ(input->GetGamePadCount(), 0u);
    // A negative index or an unknown device type gives null, unlike a missing pad, which gives a
    // null pad object.
    EXPECT_EQ(input->CreateDevice(kGamePadDevice, -1), nullptr);
    EXPECT_EQ(input->CreateDevice(7, 0), nullptr);
}

TEST_F(KaInputSystemTest, ScriptedKeysReachTheVirtualButtonsThroughTheKeyboard)
{
    KaInputSystem* input = KaInputSystem::GetInstance();
    ASSERT_NE(input, nullptr);
    auto* keyboard = dynamic_cast<KaKeyboardDevice*>(input->CreateDevice(kKeyboardDevice, 0));
    auto* pad = dynamic_cast<KaGamePadDevice*>(input->CreateDevice(kGamePadDevice, 0));
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->GetState(), kDeviceInUse);

    KaVirtualKey keys;
    // Keyboard first, then pad: the same order as the two bind tables passed below.
    keys.AddDevice(keyboard);
    keys.AddDevice(pad);
    ApplyGameButtonBinds(keys, kDefaultKeyBinds, kDefaultPadBinds);
    ASSERT_EQ(keys.GetButtonCount(), kGameButtonCount);

    // One list of held keys per frame: up goes down, stays down and is let go, then two keys go
    // down together.
    platform::ScriptedKeyboard script({{kUp}, {kUp}, {}, {kA, kZ}});
    struct Expected {
        bool upDown, upPressed, upReleased, aPressed, zPressed;
    };
    const Expected expected[] = {
        {true, true, false, false, false},
        {true, false, false, false, false},
        {false, false, true, false, false},
        {false, false, false, true, true},
    };
    for (std::size_t frame = 0; frame < script.GetFrameCount(); ++frame) {
        // The order matters: the script sets the keys, UpdateAll polls them and Update derives the
        // buttons. Swapping the last two would show each change a frame late.
        script.Apply(frame);
        input->UpdateAll();
        keys.Update();
        SCOPED_TRACE(frame);
        EXPECT_EQ(keys.IsDown(0), expected[frame].upDown);
        EXPECT_EQ(keys.IsPressed(0), expected[frame].upPressed);
        EXPECT_EQ(keys.IsReleased(0), expected[frame].upReleased);
        EXPECT_EQ(keys.IsPressed(6), expected[frame].aPressed);
        EXPECT_EQ(keys.IsPressed(5), expected[frame].zPressed);
    }
    // Frame 4 lies just past the four scripted ones, and Apply reports that with false.
    EXPECT_FALSE(script.Apply(script.GetFrameCount()));
}

TEST_F(KaInputSystemTest, DeactivationReadsEveryKeyUpUntilActivatedAgain)
{
    KaInputSystem* input = KaInputSystem::GetInstance();
    ASSERT_NE(input, nullptr);
    KaKeyboardDevice* keyboard = dynamic_cast<KaKeyboardDevice*>(input->CreateDevice(kKeyboardDevice, 0));
    KaMouseDevice* mouse = dynamic_cast<KaMouseDevice*>(input->CreateDevice(kMouseDevice, 0));
    ASSERT_TRUE(keyboard && mouse);

    // The script object is gone after this line, but the key stays down in the shared keyboard
    // state, which the check after reactivation depends on.
    platform::ScriptedKeyboard(std::vector<std::vector<int>>{{kUp}}).Apply(0);
    platform::mouse_state::SetButton(0, true);
    input->UpdateAll();
    input->UpdateAll();
    EXPECT_TRUE(keyboard->IsDown(kUp));
    EXPECT_FALSE(keyboard->IsPressed(kUp)); // held across two polls
    EXPECT_TRUE(mouse->IsDown(0));

    SetActive(false);
    // SetActive has waited for the window's thread, so the keys must be up already, without
    // another poll.
    EXPECT_FALSE(keyboard->IsDown(kUp));
    EXPECT_FALSE(mouse->IsDown(0));
    EXPECT_EQ(keyboard->GetState(), kDeviceUnavailable);
    input->UpdateAll(); // an inactive device reads nothing
    EXPECT_FALSE(keyboard->IsDown(kUp));

    SetActive(true);
    input->UpdateAll();
    EXPECT_TRUE(keyboard->IsDown(kUp));
    EXPECT_EQ(keyboard->GetState(), kDeviceInUse);

    // Releasing changes the state but keeps the object, so the pointer can still be queried and
    // CreateDevice returns the same one.
    input->ReleaseDevice(keyboard);
    EXPECT_EQ(keyboard->GetState(), kDeviceReleased);
    EXPECT_EQ(input->CreateDevice(kKeyboardDevice, 0), keyboard); // back in use
    EXPECT_EQ(keyboard->GetState(), kDeviceInUse);
}

TEST_F(KaInputSystemTest, KeyNumbersOutsideTheTablesReadUp)
{
    KaInputSystem* input = KaInputSystem::GetInstance();
    ASSERT_NE(input, nullptr);
    auto* keyboard = dynamic_cast<KaKeyboardDevice*>(input->CreateDevice(kKeyboardDevice, 0));
    auto* pad = dynamic_cast<KaGamePadDevice*>(input->CreateDevice(kGamePadDevice, 0));
    ASSERT_TRUE(keyboard && pad);
    KaVirtualKey keys;
    keys.AddDevice(keyboard);
    keys.AddDevice(pad);
    GameButtonBinds badKeys = kDefaultKeyBinds;
    GameButtonBinds badPads = kDefaultPadBinds;
    badKeys[0] = 999;
    badKeys[1] = -5;
    badPads[0] = 5000;
    ApplyGameButtonBinds(keys, badKeys, badPads);

    std::vector<std::vector<int>> everything(1);
    // With all 144 keys held, a button bound to a valid key must read down. Button 2 keeps its
    // default and proves it, so buttons 0 and 1 are up because of their bad numbers.
    for (int key = 0; key < 144; ++key)
        everything[0].push_back(key);
    platform::ScriptedKeyboard(everything).Apply(0);
    input->UpdateAll();
    keys.Update();
    EXPECT_FALSE(keys.IsDown(0));
    EXPECT_FALSE(keys.IsDown(1));
    EXPECT_TRUE(keys.IsDown(2));
    // -1 and 144 lie just outside the two ends of the table. Clear has no result to check; it must
    // simply tolerate such numbers.
    for (int key : {-1, 144, 255, 256, 100000}) {
        EXPECT_FALSE(keyboard->IsDown(key));
        keyboard->Clear(key);
    }
    EXPECT_EQ(keyboard->GetKeyCount(), 144);
}

TEST_F(KaInputSystemTest, MouseReportsMovementSinceThePreviousPoll)
{
    KaInputSystem* input = KaInputSystem::GetInstance();
    ASSERT_NE(input, nullptr);
    auto* mouse = dynamic_cast<KaMouseDevice*>(input->CreateDevice(kMouseDevice, 0));
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->GetKeyCount(), 8);

    platform::mouse_state::AddMotion(5, -3);
    platform::mouse_state::AddMotion(2, 1);
    platform::mouse_state::AddWheel(-1);
    platform::mouse_state::SetCursor(100, 40);
    platform::mouse_state::SetButton(1, true);
    input->UpdateAll();
    std::int32_t x, y, z;
    mouse->GetXYZ(x, y, z);
    // Motions add up between polls: 5 + 2 = 7 and -3 + 1 = -2. One wheel step back counts as -120.
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, -2);
    EXPECT_EQ(z, -120);
    EXPECT_EQ(mouse->GetCursorX(), 100);
    EXPECT_EQ(mouse->GetCursorY(), 40);
    EXPECT_TRUE(mouse->IsPressed(1));

    // Nothing moved since the last poll, so the deltas fall to 0, while the button is still down
    // but no longer newly pressed.
    input->UpdateAll();
    EXPECT_EQ(mouse->GetX(), 0);
    EXPECT_EQ(mouse->GetZ(), 0);
    EXPECT_TRUE(mouse->IsDown(1));
    EXPECT_FALSE(mouse->IsPressed(1));
}

} // namespace
