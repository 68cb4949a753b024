/*
 * Drives a KaVirtualKey from a scripted device and checks what each Update makes of the held keys.
 * The fixture adds the device, which takes index 0, and binds its key 10 to button 0. A test then
 * changes the device with Hold or Let, calls Update so the change is taken in, and only then
 * queries the button. Disable and ClearAll are checked right after the call, with no Update
 * between.
 */
#include "engine/input_system/KaVirtualKey.h"

#include "support/ScriptedKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Kavra::InputSystem::IKavraKeyBase;
using Kavra::InputSystem::KaVirtualKey;

namespace {

class KaVirtualKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keys.AddDevice(&device));
        ASSERT_TRUE(keys.Bind(0, 0, 10));
    }

    Kavra::Testing::ScriptedKeys device;
    KaVirtualKey keys;
};

TEST_F(KaVirtualKeyTest, HeldButtonIsPressedOnceAndRepeatsAtDelayThenInterval)
{
    keys.SetRepeatDelay(20);
    keys.SetRepeatInterval(8);
    device.Hold(10);
    std::vector<int> pressedFrames, repeatFrames;
    for (int frame = 0; frame < 41; ++frame) {
        keys.Update();
        ASSERT_TRUE(keys.IsDown(0));
        EXPECT_EQ(keys.GetHoldFrames(0), frame);
        if (keys.IsPressed(0))
            pressedFrames.push_back(frame);
        if (keys.IsRepeat(0))
            repeatFrames.push_back(frame);
    }
    EXPECT_EQ(pressedFrames, std::vector<int>{0});
    // The count is 0 on the frame of the press. One repeat comes on frame 1, well before the
    // delay; the later ones fall on multiples of the interval past the delay, so 20 and 8 give 24,
    // 32 and 40, not 28 and 36.
    EXPECT_EQ(repeatFrames, (std::vector<int>{1, 24, 32, 40}));

    device.Let(10);
    keys.Update();
    EXPECT_FALSE(keys.IsDown(0));
    EXPECT_TRUE(keys.IsReleased(0));
    EXPECT_EQ(keys.GetHoldFrames(0), 0);
    // The release lasts for one Update, just as the press does.
    keys.Update();
    EXPECT_FALSE(keys.IsReleased(0));
}

TEST_F(KaVirtualKeyTest, SecondKeyKeepsButtonDownAndCounting)
{
    // The second Bind adds key 11 beside key 10 instead of replacing it.
    ASSERT_TRUE(keys.Bind(0, 0, 11));
    device.Hold(10);
    keys.Update();
    device.Hold(11);
    keys.Update();
    device.Let(10);
    keys.Update();
    EXPECT_TRUE(keys.IsDown(0));
    EXPECT_FALSE(keys.IsPressed(0));
    // The three updates count 0, 1, 2. Handing over from key 10 to key 11 leaves no frame with the
    // button up, so neither a new press nor a restart of the count may show.
    EXPECT_EQ(keys.GetHoldFrames(0), 2);
}

TEST_F(KaVirtualKeyTest, DisableLastsUntilAnUpdateFindsNoButtonDown)
{
    device.Hold(10);
    keys.Update();
    keys.Disable();
    EXPECT_FALSE(keys.IsDown(0));
    EXPECT_FALSE(keys.IsRepeat(0));

    keys.Update(); // still held: stays disabled
    EXPECT_FALSE(keys.IsDown(0));
    EXPECT_FALSE(keys.IsPressed(0));

    device.Let(10);
    // An Update that finds nothing held returns 0 and ends the disabled state, so the next Hold
    // counts as a fresh press.
    EXPECT_EQ(keys.Update(), 0u);
    device.Hold(10);
    keys.Update();
    EXPECT_TRUE(keys.IsPressed(0));
}

TEST_F(KaVirtualKeyTest, ClearAllEndsDisableAndLetsGo)
{
    device.Hold(10);
    keys.Update();
    keys.Disable();
    keys.ClearAll();
    EXPECT_FALSE(keys.IsDown(0)); // cleared in both buffers
    // The device still holds key 10, so with the disable gone this Update sees it as newly
    // pressed.
    keys.Update();
    EXPECT_TRUE(keys.IsPressed(0));
}

TEST_F(KaVirtualKeyTest, BindRefusesButtonsAndDevicesOutsideTheirRanges)
{
    struct Case {
        int button, device;
        bool result;
        int countAfter;
    };
    // The cases share one object and run in order: button 31 grows the count to 32, and the
    // refused binds after it must leave that unchanged.
    const Case cases[] = {
        {31, 0, true, 32},  {32, 0, false, 32}, {-1, 0, false, 32},
        {5, 1, false, 32},  {3, -1, false, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys.Bind(c.button, c.device, 1), c.result) << c.button << "," << c.device;
    EXPECT_EQ(keys.GetButtonCount(), 32);

    KaVirtualKey fresh;
    EXPECT_FALSE(fresh.Bind(4, 0, 1)); // no device, but the buttons grew
    EXPECT_EQ(fresh.GetButtonCount(), 5);
    EXPECT_FALSE(fresh.AddDevice(nullptr));
    EXPECT_EQ(fresh.GetDeviceCount(), 0);
}

TEST_F(KaVirtualKeyTest, RemovedDeviceAndUnknownButtonsReadUp)
{
    device.Hold(10);
    // Button 0 is still bound to device index 0, which now has no device behind it, so the held
    // key must not be seen.
    keys.RemoveDevice(&device);
    keys.Update();
    EXPECT_FALSE(keys.IsDown(0));
    for (int button : {-1, 1, 31, 1000}) {
        EXPECT_FALSE(keys.IsDown(button));
        EXPECT_FALSE(keys.IsRepeat(button));
        EXPECT_EQ(keys.GetHoldFrames(button), 0);
    }
}

TEST_F(KaVirtualKeyTest, ButtonWithoutBindsKeepsWhatWasSet)
{
    KaVirtualKey manual;
    manual.AddDevice(&device);
    manual.Bind(2, 0, 10); // buttons 0 and 1 have no binds
    manual.SetDown(1, true);
    manual.SetHoldFrames(1, 7);
    manual.Update();
    manual.Update();
    EXPECT_TRUE(manual.IsDown(1));
    EXPECT_EQ(manual.GetHoldFrames(1), 7);
}

TEST_F(KaVirtualKeyTest, ZeroRepeatIntervalRepeatsOnlyOnTheSecondFrame)
{
    keys.SetRepeatDelay(2);
    keys.SetRepeatInterval(0);
    device.Hold(10);
    int repeats = 0;
    for (int frame = 0; frame < 10; ++frame) {
        keys.Update();
        repeats += keys.IsRepeat(0);
    }
    // With an interval of 0 there are no multiples to repeat on, so of the ten frames only frame 1
    // counts, even though the delay of 2 is long past.
    EXPECT_EQ(repeats, 1);
}

} // namespace
