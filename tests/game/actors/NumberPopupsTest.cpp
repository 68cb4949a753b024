/*
 * Formats popup texts and follows a queue of them over time. The first test fills single popups;
 * the other two bind a queue to a fake floor object, where Add stores a popup, the tests move time
 * by hand with Update, and Place returns what is visible, positioned relative to the camera. Each
 * check therefore depends on the sum of the steps before it.
 */
#include "game/actors/NumberPopups.h"
#include "support/FakeFloorObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(NumberPopups, TextAndOffsetByKind)
{
    struct Case {
        std::int32_t kind;
        std::int32_t value;
        const char* text;
        float halfWidth;
    };
    // The half width is 10 per digit or letter, so "5" gives 10 and "40P" gives 30, and the yen
    // sign counts double: 20 + 3 * 10 = 50. A miss ignores its value, so the 7 must not appear.
    for (const Case& c : {Case{kPopupMiss, 7, "ミス", 30}, Case{kPopupDamage, 123, "123", 30},
                          Case{kPopupHeal, 5, "5", 10}, Case{kPopupPoints, 40, "40P", 30},
                          Case{kPopupMoney, 500, "￥500", 50}}) {
        NumberPopup popup;
        popup.value = c.value;
        MakeNumberPopup(c.kind, popup);
        EXPECT_STREQ(popup.text, c.text) << c.kind;
        EXPECT_EQ(popup.halfWidth, c.halfWidth) << c.kind;
    }
}

TEST(NumberPopups, ShowsAfterItsDelayRisesFadesAndGoes)
{
    std::uint32_t ids = 0;
    FakeFloorObject owner(ids, 0);
    owner.position = {300, 400};
    NumberPopups popups;
    popups.Bind(&owner, nullptr);
    popups.Add(kPopupHeal, 12, 0.2f);

    popups.Update(0.1f);
    EXPECT_TRUE(popups.Place({0, 0}).empty());
    popups.Update(0.1f);
    auto shown = popups.Place({100, 50});
    ASSERT_EQ(shown.size(), 1u);
    // The owner's x less the camera's x, less the half width of "12", two digits of 10 each.
    EXPECT_FLOAT_EQ(shown[0].at.x, 300 - 100 - 20);
    EXPECT_NEAR(shown[0].at.y, 400 - 50 - 170, 1e-3);
    EXPECT_NEAR(shown[0].colour[3], 1.0f, 1e-5);
    EXPECT_NEAR(shown[0].colour[1], 245 / 255.0f, 1e-5);

    popups.Update(0.5f); // t = 0.5: risen 30 of 40 pixels, alpha 0.75
    shown = popups.Place({0, 0});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].at.y, 400 - 170 - 30, 1e-3);
    EXPECT_NEAR(shown[0].colour[3], 0.75f, 1e-5);

    popups.Update(0.49f);
    // 0.2 + 0.5 + 0.49 = 1.19 s: the number lives for one second beyond its delay of 0.2 s.
    EXPECT_EQ(popups.Queue().size(), 1u);
    popups.Update(0.02f); // 1.21 s after creation
    EXPECT_TRUE(popups.Queue().empty());
}

// Hits faster than the rows clear them (an actor struck every frame out of sight while the
// player dashes): the queue stays a few seconds of numbers long, and the last hit's number still
// shows, soon after it.
TEST(NumberPopups, AFloodOfHitsKeepsTheQueueShortAndTheLastNumberShows)
{
    struct Case {
        const char* what;
        int perFrame, frames;
    };
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr std::size_t kMostQueued = 20;
    std::uint32_t ids = 0;
    FakeFloorObject owner(ids, 0);
    for (const Case& c : {Case{"2,000 hits in one frame", 2000, 1}, Case{"two hits every frame for 20 s", 2, 1200}}) {
        SCOPED_TRACE(c.what);
        NumberPopups popups;
        popups.Bind(&owner, nullptr);
        std::int32_t value = 0;
        std::size_t mostQueued = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            for (int hit = 0; hit < c.perFrame; ++hit)
                popups.Add(kPopupDamage, ++value, 0);
            mostQueued = std::max(mostQueued, popups.Queue().size());
            popups.Update(kFrame);
        }
        EXPECT_LE(mostQueued, kMostQueued);
        float shownAfter = -1;
        // One Update has already followed the last hit, so the wait starts at one frame.
        for (float waited = kFrame; waited < 10 && shownAfter < 0; waited += kFrame) {
            for (const auto& place : popups.Place({0, 0}))
                if (place.popup->value == value)
                    shownAfter = waited;
            popups.Update(kFrame);
        }
        // Needed beside the upper bound: a number that never shows leaves -1, which would pass as
        // under 3 seconds.
        EXPECT_GE(shownAfter, 0) << "the last hit's number never shows";
        EXPECT_LE(shownAfter, 3.0f);
    }
}
