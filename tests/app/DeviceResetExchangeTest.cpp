#include "app/DeviceResetExchange.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// The window thread's side played against a message queue that holds only reset messages.
struct FakeWindow {
    int failuresLeft = 0;
    int tries = 0;
    int resumes = 0;
    int closes = 0;
    std::uint32_t slept = 0;
    int pendingMessages = 0;
    std::string debugText;

    DeviceResetExchange::WindowSide Side()
    {
        return {
            [this] {
                ++tries;
                return failuresLeft-- <= 0;
            },
            [this] { ++resumes; },
            [this] { ++pendingMessages; },
            [this] { ++closes; },
            [this](std::uint32_t ms) { slept += ms; },
            [this](const char* text) { debugText += text; },
        };
    }

    void PumpMessages(DeviceResetExchange& exchange)
    {
        while (pendingMessages > 0) {
            --pendingMessages;
            exchange.OnResetMessage(Side());
        }
    }
};

} // namespace

TEST(DeviceResetExchange, GameThreadHandsOverOnlyARequest)
{
    int pauses = 0;
    const auto pause = [&] { ++pauses; };
    DeviceResetExchange exchange;
    EXPECT_EQ(exchange.TakeHandover(pause), DeviceResetExchange::Handover::kNone);
    EXPECT_EQ(pauses, 0);

    exchange.Request();
    EXPECT_EQ(exchange.GetTriesLeft(), 32);
    EXPECT_EQ(exchange.TakeHandover(pause), DeviceResetExchange::Handover::kPauseAndPost);
    EXPECT_EQ(exchange.GetState(), DeviceResetExchange::kHandedOver);
    EXPECT_EQ(exchange.TakeHandover(pause), DeviceResetExchange::Handover::kNone) << "handed over once";
    EXPECT_EQ(pauses, 1);

    DeviceResetExchange resizing;
    resizing.BeginResize();
    EXPECT_EQ(resizing.TakeHandover(pause), DeviceResetExchange::Handover::kPauseOnly);
    EXPECT_EQ(resizing.GetState(), DeviceResetExchange::kResizing);
    EXPECT_EQ(pauses, 2);
}

TEST(DeviceResetExchange, EndOfAResizeResumesOnlyAResizePauseAndRequestsAReset)
{
    int resumes = 0;
    const auto resume = [&] { ++resumes; };
    DeviceResetExchange exchange;
    exchange.BeginResize();
    exchange.EndResize(resume);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(exchange.GetState(), DeviceResetExchange::kRequested);
    EXPECT_EQ(exchange.GetTriesLeft(), 32);

    exchange.EndResize(resume);
    EXPECT_EQ(resumes, 1) << "no resize was under way";
}

TEST(DeviceResetExchange, FailedTriesAreRetriedThenTheGameResumes)
{
    DeviceResetExchange exchange;
    FakeWindow window;
    window.failuresLeft = 3;
    exchange.Request();
    ASSERT_EQ(exchange.TakeHandover([] {}), DeviceResetExchange::Handover::kPauseAndPost);
    window.pendingMessages = 1;
    window.PumpMessages(exchange);

    EXPECT_EQ(window.tries, 4);
    EXPECT_EQ(window.slept, 3u * 250u);
    EXPECT_EQ(window.resumes, 1);
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(exchange.GetState(), DeviceResetExchange::kIdle);
}

TEST(DeviceResetExchange, AResetThatAlwaysFailsClosesTheWindowAfter32Tries)
{
    DeviceResetExchange exchange;
    FakeWindow window;
    window.failuresLeft = 1000;
    exchange.Request();
    exchange.TakeHandover([] {});
    window.pendingMessages = 1;
    window.PumpMessages(exchange);

    EXPECT_EQ(window.tries, 32);
    EXPECT_EQ(window.slept, 32u * 250u);
    EXPECT_EQ(window.debugText, "Failed DeviceReset.\n");
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(window.resumes, 0) << "the game thread stays paused until the shutdown stops it";
}
