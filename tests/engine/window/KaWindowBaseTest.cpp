/*
 * Tests windows that run on their own threads inside a live engine. The test thread starts a
 * ProbeWindow, waits until it is created, then posts messages or asks it to stop; the window
 * thread logs what it sees and reports its exit through a promise. SightingLog connects the two
 * sides and hands out futures for messages still to come, so the tests wait for events and not for
 * fixed times. Such a future must be requested before the message is posted.
 */
#include "engine/window/KaWindowBase.h"

#include "EngineFixture.h"
#include "engine/system/KaEngineRecord.h"
#include "platform/ThreadId.h"
#include "platform/window/WindowEvents.h"
#include "platform/window/WindowMessage.h"

#include <gtest/gtest.h>

#include <future>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Kavra::Window::IKavraWinHook;
using Kavra::Window::KaWindowBase;
using Kavra::Window::KaWindowHandle;
using Kavra::Window::KaWindowParams;
namespace msg = platform::msg;

namespace {

constexpr std::uint32_t kPrivateMessage = msg::kUser + 1; // 1025
// Upper limit for waits on another thread: a missing event fails the test and does not hang it.
constexpr auto kPatience = std::chrono::seconds(10);

// Who saw which message, on which thread.
struct Sighting {
    std::string who;
    std::uint32_t message;
    std::int32_t thread;
};

// Filled by the window thread and read by the test thread; mutex_ guards both the log and the list
// of waiters.
class SightingLog {
public:
    void Add(std::string who, std::uint32_t message)
    {
        std::lock_guard guard(mutex_);
        // A waiter without a name accepts any reporter. The done flag keeps a promise from being
        // set twice, which would throw std::future_error.
        for (Waiter& waiter : waiters_)
            if (!waiter.done && waiter.message == message && (waiter.who.empty() || waiter.who == who)) {
                // Set before the entry is in log_, yet a woken test cannot miss it: Of needs the
                // mutex, which is held here until after the push_back.
                waiter.promise.set_value();
                waiter.done = true;
            }
        log_.push_back({std::move(who), message, platform::CurrentThreadId()});
    }
    /// A future that is ready once this message has been logged (by this name, if given).
    std::future<void> WaitFor(std::uint32_t message, std::string who = std::string())
    {
        std::lock_guard guard(mutex_);
        // Only messages logged from now on count; earlier entries in log_ are not searched.
        waiters_.push_back(Waiter{message, std::move(who), std::promise<void>(), false});
        return waiters_.back().promise.get_future();
    }
    // Returns copies in the order of logging, so the caller can use them without the lock.
    std::vector<Sighting> Of(std::uint32_t message)
    {
        std::lock_guard guard(mutex_);
        std::vector<Sighting> found;
        for (const Sighting& s : log_)
            if (s.message == message)
                found.push_back(s);
        return found;
    }

private:
    std::mutex mutex_;
    std::vector<Sighting> log_;
    struct Waiter {
        std::uint32_t message;
        std::string who;
        std::promise<void> promise;
        bool done;
    };
    std::list<Waiter> waiters_;
};

class RecordingHook : public IKavraWinHook {
public:
    // An answer other than 0 consumes the message, and hooks further down the list do not get it.
    RecordingHook(SightingLog& log, std::string name, std::int32_t answer = 0)
        : log_(log), name_(std::move(name)), answer_(answer)
    {
    }
    std::int32_t OnMessage(KaWindowHandle, std::uint32_t message, std::uintptr_t, std::intptr_t) override
    {
        log_.Add(name_, message);
        return answer_;
    }

private:
    SightingLog& log_;
    std::string name_;
    std::int32_t answer_;
};

// A window that reports its creation and its end, and what its own OnMessage sees.
class ProbeWindow : public KaWindowBase {
public:
    explicit ProbeWindow(SightingLog& log, bool blocking = false, bool escapeCloses = true)
        : log_(log), blocking_(blocking), escapeCloses_(escapeCloses)
    {
    }
    // Waits for the thread while the overrides and promises it uses still exist. A derived class
    // with overrides of its own needs the same call in its own destructor.
    ~ProbeWindow() override { Join(); }

    bool OnPreCreate(KaWindowParams&) override
    {
        SetBlockingLoop(blocking_);
        return true;
    }
    bool OnCreate() override
    {
        platform::WindowRect client = GetWindowHandle()->GetClientRect();
        clientWidth = client.Width();
        clientHeight = client.Height();
        title = GetTitle();
        wasMainWindow = IsMainWindow();
        // Comes before GetPosition, so that x and y hold the centred position.
        CenterWindow();
        GetPosition(x, y);
        // Must stay behind the writes above: a ready future makes them visible to the test thread,
        // which can then read these plain members without a lock.
        created.set_value();
        return true;
    }
    std::int32_t OnMessage(KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) override
    {
        log_.Add("window", message);
        // Leaves out the base class, whose handling of Escape closes the window. The 0 leaves the
        // message unconsumed.
        if (!escapeCloses_)
            return 0;
        return KaWindowBase::OnMessage(window, message, wParam, lParam);
    }
    // A promise can be set only once, so a ProbeWindow is good for a single start.
    void OnExit() override { exited.set_value(); }

    /// Starts the thread and waits for the window.
    void StartAndWait()
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Start(), KaThread::kStarted);
        ASSERT_EQ(createdFuture.wait_for(kPatience), std::future_status::ready);
    }
    /// Whether the thread came to its end by itself.
    bool EndsByItself() { return exitedFuture.wait_for(kPatience) == std::future_status::ready; }

    int clientWidth = 0, clientHeight = 0;
    std::int32_t x = -1, y = -1;
    std::string title;
    bool wasMainWindow = false;

private:
    std::promise<void> created, exited;

public:
    // Initialised after the promises because members follow the order of declaration. Each future
    // is taken once here, as a second get_future on the same promise would throw.
    std::future<void> createdFuture = created.get_future();
    std::future<void> exitedFuture = exited.get_future();

private:
    SightingLog& log_;
    bool blocking_;
    bool escapeCloses_;
};

/// Posts the private message and waits until the named hook (any, by default) has seen it.
bool RoundTrip(ProbeWindow& window, SightingLog& log, std::string who = std::string())
{
    // Requested before the post; otherwise the window thread could log the message first, and the
    // wait would run to its limit.
    std::future<void> seen = log.WaitFor(kPrivateMessage, std::move(who));
    return window.PostMessage(kPrivateMessage, 0, 0) &&
           seen.wait_for(kPatience) == std::future_status::ready;
}

using KaWindowBaseTest = EngineTest;

TEST_F(KaWindowBaseTest, DefaultWindowIsTheMainWindowWithTheDefaultParameters)
{
    // Declared before the window so that it outlives the window's thread, which writes to it until
    // joined.
    SightingLog log;
    {
        // The inner scope destroys the window before the last check, which expects no main window
        // any more.
        ProbeWindow window(log);
        EXPECT_EQ(window.GetParams().className, "Kavra_App");
        window.StartAndWait();
        EXPECT_EQ(window.title, "Kavra");
        EXPECT_EQ(window.clientWidth, 640);
        EXPECT_EQ(window.clientHeight, 480);
        EXPECT_GE(window.GetParams().outerWidth, 640);
        EXPECT_GE(window.GetParams().outerHeight, 480);
        EXPECT_TRUE(window.wasMainWindow);
        int screenWidth = 0, screenHeight = 0;
        platform::GetScreenSize(screenWidth, screenHeight);
        // Half of the free width lies on each side: a screen 1920 wide and a window 656 wide would
        // give x = 632.
        EXPECT_EQ(window.x, (screenWidth - window.GetParams().outerWidth) / 2);
        EXPECT_EQ(window.y, (screenHeight - window.GetParams().outerHeight) / 2);
        EXPECT_FALSE(window.IsBlockingLoop());
        EXPECT_EQ(window.Create(), KaWindowBase::kAlreadyCreated);
        window.RequestStop(); // ends the peeking loop
        EXPECT_TRUE(window.EndsByItself());
    }
    EXPECT_EQ(Kavra::System::GetMainWindow(), nullptr);
}

TEST_F(KaWindowBaseTest, EscapeClosesAPlainWindow)
{
    SightingLog log;
    ProbeWindow window(log, /*blocking=*/true);
    window.StartAndWait();
    // No stop is requested here, so only the key can have ended the thread.
    ASSERT_TRUE(window.PostMessage(msg::kKeyDown, platform::vk::kEscape, 0));
    EXPECT_TRUE(window.EndsByItself());
}

TEST_F(KaWindowBaseTest, AWindowThatHandlesEscapeItselfStaysOpen)
{
    SightingLog log;
    ProbeWindow window(log, /*blocking=*/true, /*escapeCloses=*/false);
    window.StartAndWait();
    ASSERT_TRUE(window.PostMessage(msg::kKeyDown, platform::vk::kEscape, 0));
    // Posted messages are handled in order, so once the private one is seen, the Escape before it
    // has been dealt with.
    ASSERT_TRUE(RoundTrip(window, log));
    // A wait of 0 ms only asks for the state: timeout means that OnExit has not run.
    EXPECT_EQ(window.exitedFuture.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
}

TEST_F(KaWindowBaseTest, StopRequestFromAnotherThreadEndsTheBlockingLoop)
{
    SightingLog log;
    ProbeWindow window(log, /*blocking=*/true);
    window.StartAndWait();
    // A quit message, to the thread or to the window, does not end the loop.
    platform::PostWindowMessage(nullptr, msg::kQuit, 0, 0);
    window.PostMessage(msg::kQuit, 0, 0);
    // The window still answers after both quit messages, so its loop has survived them.
    ASSERT_TRUE(RoundTrip(window, log));

    // The request comes from a third thread, neither the window's nor the test's, and has been
    // made by the time join returns.
    std::thread([&] { window.RequestStop(); }).join();
    EXPECT_TRUE(window.EndsByItself());
}

TEST_F(KaWindowBaseTest, PrivateMessageFromAnotherThreadArrivesOnTheWindowThread)
{
    SightingLog log;
    ProbeWindow window(log, /*blocking=*/true);
    window.StartAndWait();
    std::future<void> seen = log.WaitFor(kPrivateMessage);
    std::thread([&] { window.PostMessage(kPrivateMessage, 7, 9); }).join();
    ASSERT_EQ(seen.wait_for(kPatience), std::future_status::ready);
    std::vector<Sighting> sightings = log.Of(kPrivateMessage);
    ASSERT_EQ(sightings.size(), 1u);
    EXPECT_EQ(sightings[0].thread, window.GetThreadId());
}

TEST_F(KaWindowBaseTest, LaterHooksSeeMessagesAfterTheWindowUntilOneConsumes)
{
    SightingLog log;
    ProbeWindow window(log, /*blocking=*/true, /*escapeCloses=*/true);
    window.StartAndWait();
    RecordingHook consuming(log, "consuming", 1);
    RecordingHook last(log, "last");
    window.GetHookList().AddHook(&consuming);
    window.GetHookList().AddHook(&last);

    // Waits for this name because the window logs the message first; waiting for just anyone could
    // end before the hook has had its turn.
    ASSERT_TRUE(RoundTrip(window, log, "consuming"));
    std::vector<Sighting> order = log.Of(kPrivateMessage);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].who, "window");
    EXPECT_EQ(order[1].who, "consuming"); // and "last" never saw it

    // The window's own OnMessage consumes Escape: no hook sees it.
    window.PostMessage(msg::kKeyDown, platform::vk::kEscape, 0);
    EXPECT_TRUE(window.EndsByItself());
    for (const Sighting& s : log.Of(msg::kKeyDown))
        EXPECT_EQ(s.who, "window");
    // The hooks are declared after the window and so destroyed before it; the list must not keep
    // pointers to them.
    window.GetHookList().Clear();
}

TEST_F(KaWindowBaseTest, RefusedCreationEndsTheThreadThroughOnExit)
{
    struct Refusing : ProbeWindow {
        using ProbeWindow::ProbeWindow;
        // Joins at this level as well: the thread may still be about to call this OnPreCreate, and
        // by ProbeWindow's destructor the override is gone.
        ~Refusing() override { Join(); }
        bool OnPreCreate(KaWindowParams&) override { return false; }
    };
    SightingLog log;
    Refusing window(log);
    // StartAndWait would not do here: after the refusal OnCreate is not reached, so its promise
    // stays unset.
    ASSERT_EQ(window.Start(), Kavra::Thread::KaThread::kStarted);
    EXPECT_TRUE(window.EndsByItself());
    EXPECT_EQ(window.GetWindowHandle(), nullptr);
}

} // namespace
