/*
 * Drives a virtual joystick and checks what the engine's game pad device makes of it. The fixture
 * attaches the joystick, starts the input system and takes device 0; Hold then writes a position
 * to the joystick and polls, so that the key, axis and hat queries after it see the new state. The
 * last test adds activation messages, which reach the device through the window's thread.
 */
#include "engine/input_system/KaDI8GamePadDevice.h"

#include "InputFixture.h"
#include "engine/input_system/KaGameKeyBinds.h"
#include "engine/input_system/KaPOVBind.h"
#include "platform/window/ScriptedInput.h"

#include <gtest/gtest.h>

using namespace Kavra::InputSystem;

namespace {

constexpr int kAxes = 6, kButtons = 12, kHats = 1;

// One virtual pad attached before the input system starts, so that it is found.
class KaGamePadTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        virtualPad_ = platform::VirtualPad::Attach(kAxes, kButtons, kHats);
        ASSERT_NE(virtualPad_, nullptr);
        input_ = KaInputSystem::GetInstance();
        ASSERT_NE(input_, nullptr);
        pad_ = dynamic_cast<KaDI8GamePadDevice*>(input_->CreateDevice(kGamePadDevice, 0));
        ASSERT_NE(pad_, nullptr);
    }
    void TearDown() override
    {
        // The base class destroys the input singletons first, so the virtual pad outlives the
        // system that polls it. input_ must not be used after this.
        InputTest::TearDown();
        virtualPad_.reset();
    }

    /// Sets the stick, the hat and one button of the virtual pad, and polls.
    void Hold(std::int16_t x, std::int16_t y, std::int32_t pov, int button = -1)
    {
        virtualPad_->SetAxis(0, x);
        virtualPad_->SetAxis(1, y);
        virtualPad_->SetHat(0, pov);
        // Writes every button, so one held by an earlier Hold is let go; -1 matches no index and
        // releases them all.
        for (int b = 0; b < kButtons; ++b)
            virtualPad_->SetButton(b, b == button);
        input_->UpdateAll();
    }

    std::unique_ptr<platform::VirtualPad> virtualPad_;
    KaInputSystem* input_ = nullptr;
    KaDI8GamePadDevice* pad_ = nullptr;
};

TEST_F(KaGamePadTest, FoundPadReportsItsCapabilities)
{
    EXPECT_EQ(input_->GetGamePadCount(), 1u);
    EXPECT_FALSE(pad_->IsNull());
    EXPECT_EQ(pad_->GetKeyCount(), kButtons);
    EXPECT_EQ(pad_->GetAxisCount(), kAxes);
    EXPECT_EQ(pad_->GetPOVCount(), kHats);

    // Asking for pad 2 appends null pads for 1 and 2.
    auto* third = dynamic_cast<KaGamePadDevice*>(input_->CreateDevice(kGamePadDevice, 2));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->IsNull());
    auto second = Kavra::System::singleton<KaDI8GamePadManager>::GetInstance()->GetPad(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetIndex(), 1);
    // The null pads that fill the gap are not counted.
    EXPECT_EQ(input_->GetGamePadCount(), 1u);
}

TEST_F(KaGamePadTest, StickHatAndButtonsReachTheDirectionKeys)
{
    // Refused: the pad has no extra keys yet. Had it been taken, the hat pointing
    // south would also hold key 131.
    pad_->AddBind(std::make_shared<KaPOVSBind>(kPadLeftKey, 18000, 0));
    AddPadDirectionBinds(*pad_);

    struct Case {
        std::int16_t x, y;
        std::int32_t pov;
        int button;
        bool up, right, down, left, button3;
    };
    // The hat counts hundredths of a degree clockwise from north, with -1 for centred, so 4500
    // holds up and right together. The stick has a dead zone of 8192: 8193 is already right, 8192
    // is still nothing. Negative y means up, so the last row gives down and left.
    const Case cases[] = {
        {0, 0, -1, -1, false, false, false, false, false},
        {0, 0, 4500, -1, true, true, false, false, false},
        {0, 0, 18000, -1, false, false, true, false, false},
        {0, 0, 27000, -1, false, false, false, true, false},
        {8193, 0, -1, -1, false, true, false, false, false},
        {8192, -8192, -1, -1, false, false, false, false, false},
        {0, -8193, -1, 3, true, false, false, false, true},
        {-32768, 32767, -1, -1, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " pov " << c.pov);
        Hold(c.x, c.y, c.pov, c.button);
        EXPECT_EQ(pad_->IsDown(kPadUpKey), c.up);
        EXPECT_EQ(pad_->IsDown(kPadRightKey), c.right);
        EXPECT_EQ(pad_->IsDown(kPadDownKey), c.down);
        EXPECT_EQ(pad_->IsDown(kPadLeftKey), c.left);
        EXPECT_EQ(pad_->IsDown(3), c.button3);
    }
    Hold(8193, 0, 4500);
    // One step past the dead zone: (8193 - 8192) / (32767 - 8192) = 1 / 24575.
    EXPECT_EQ(pad_->GetAxisX(), static_cast<float>(1.0 / 24575));
    EXPECT_EQ(pad_->GetPOV(), 4500);
    EXPECT_FALSE(pad_->IsDown(5000));
    EXPECT_FALSE(pad_->IsDown(-1));
}

TEST_F(KaGamePadTest, DeactivationLetsEveryButtonGo)
{
    Hold(0, 0, -1, 3);
    // A second poll with the same button turns "pressed" into "held", so IsPressed is false while
    // IsDown stays true.
    Hold(0, 0, -1, 3);
    EXPECT_TRUE(pad_->IsDown(3));
    EXPECT_FALSE(pad_->IsPressed(3));
    SetActive(false);
    EXPECT_FALSE(pad_->IsDown(3));
    // The virtual button is still held, yet a poll of the inactive pad must not bring it back.
    input_->UpdateAll();
    EXPECT_FALSE(pad_->IsDown(3));
    EXPECT_EQ(pad_->GetPOV(), -1);
    SetActive(true);
    input_->UpdateAll();
    // No new Hold is needed: the first poll after activation reads the button that stayed down.
    EXPECT_TRUE(pad_->IsDown(3));
}

} // namespace
