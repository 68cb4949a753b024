/*
 * Checks the arithmetic behind pad directions without an engine, a window or a joystick. AxisValue
 * is tested directly on raw stick values; the hat and axis binds are asked whether they are active
 * for a pad whose position the test writes into plain fields. The tables sit on the edges of each
 * range, where a wrong comparison would show.
 */
#include "engine/input_system/KaAxisBind.h"
#include "engine/input_system/KaDI8GamePadDevice.h"
#include "engine/input_system/KaNullGamePadDevice.h"
#include "engine/input_system/KaPOVBind.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kavra::InputSystem;

namespace {

// A pad whose stick and hat the test sets.
class PositionedPad : public KaNullGamePadDevice {
public:
    PositionedPad() : KaNullGamePadDevice(0) {}
    // The binds read the position through these overrides, so writing the fields takes effect at
    // once, without a poll.
    float GetAxisX() const override { return x; }
    float GetAxisY() const override { return y; }
    std::int32_t GetPOV() const override { return pov; }
    float x = 0.0f, y = 0.0f;
    std::int32_t pov = -1;
};

TEST(KaAxisValue, DeadZoneAndFullRange)
{
    struct Case {
        std::int32_t raw;
        float value;
    };
    // The dead zone takes 8192 off each side, leaving 32767 - 8192 = 24575 steps above and 32768 -
    // 8192 = 24576 below. The divisors differ so that both ends reach exactly 1 and -1.
    const Case cases[] = {
        {0, 0.0f},      {8192, 0.0f},   {-8192, 0.0f},
        {8193, static_cast<float>(1.0 / 24575)}, {-8193, static_cast<float>(-1.0 / 24576)},
        {32767, 1.0f},  {-32768, -1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KaDI8GamePadDevice::AxisValue(c.raw), c.value) << c.raw;
}

TEST(KaPOVBind, ActiveOnlyWithinTheToleranceOfItsAngle)
{
    KaPOVNBind north(128, 0, 0);
    KaPOVNEBind northEast(128, 4500, 0);
    KaPOVEBind east(129, 9000, 100);
    KaPOVNWBind northWest(131, 31500, 0);
    struct Case {
        std::int32_t pov;
        bool n, ne, e, nw;
    };
    // East has a tolerance of 100 and includes both ends, 8900 and 9100. The others have 0, so
    // 4501 already misses north-east.
    const Case cases[] = {
        {-1, false, false, false, false},   {0, true, false, false, false},
        {4500, false, true, false, false},  {4501, false, false, false, false},
        {8900, false, false, true, false},  {9100, false, false, true, false},
        {9101, false, false, false, false}, {31500, false, false, false, true},
        {35999, false, false, false, false}, // no wrap-around to north
    };
    PositionedPad pad;
    for (const Case& c : cases) {
        pad.pov = c.pov;
        SCOPED_TRACE(c.pov);
        EXPECT_EQ(north.IsActive(pad), c.n);
        EXPECT_EQ(northEast.IsActive(pad), c.ne);
        EXPECT_EQ(east.IsActive(pad), c.e);
        EXPECT_EQ(northWest.IsActive(pad), c.nw);
    }
}

TEST(KaAxisBind, PlusAndMinusPastTheThreshold)
{
    struct Case {
        float threshold, value;
        bool plus, minus;
    };
    // A threshold counts for the direction of its own sign; for the other direction the limit is
    // 0. With -0.5, a value of -0.4 is not yet minus, but 0.2 is plus.
    const Case cases[] = {
        {0.0f, 0.0f, false, false},   {0.0f, 1e-5f, true, false},  {0.0f, -1e-5f, false, true},
        {0.5f, 0.4f, false, false},   {0.5f, 0.6f, true, false},   {-0.5f, -0.4f, false, false},
        {-0.5f, -0.6f, false, true},  {-0.5f, 0.2f, true, false},  {0.5f, -0.2f, false, true},
    };
    PositionedPad pad;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threshold << " " << c.value);
        // Both axes get the same value, so each row covers all four binds.
        pad.x = pad.y = c.value;
        EXPECT_EQ(KaXAxisPlusBind(0, c.threshold).IsActive(pad), c.plus);
        EXPECT_EQ(KaYAxisPlusBind(0, c.threshold).IsActive(pad), c.plus);
        EXPECT_EQ(KaXAxisMinusBind(0, c.threshold).IsActive(pad), c.minus);
        EXPECT_EQ(KaYAxisMinusBind(0, c.threshold).IsActive(pad), c.minus);
    }
}

} // namespace
