/*
 * Feeds SDL events and posted messages into the event queue and checks the window messages that
 * come out, together with the keyboard and mouse state left behind. The fixture opens a real
 * window for each test, empties the queue and resets both shared states, so that a test starts
 * without leftovers. Tests push events, drain the queue to have them translated, and only then
 * look at the messages or the state. The window may also be destroyed midway, to see which waiting
 * messages go with it.
 */
#include "platform/window/WindowEvents.h"

#include "platform/TextEncoding.h"
#include "platform/window/KeyboardState.h"
#include "platform/window/MouseState.h"
#include "platform/window/NativeWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace msg = platform::msg;

namespace {

// A window on the test's thread, which pumps its events.
class WindowEventsTest : public testing::Test {
protected:
    // The drain comes before the two resets, so that whatever the window's start-up events do to
    // the keyboard and mouse state is wiped too. If the window cannot be created, the fatal
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        platform::NativeWindowParams params;
        params.caption = "テスト";
        params.clientWidth = 320;
        params.clientHeight = 200;
        params.resizable = true;
        window_ = platform::NativeWindow::Create(params);
        ASSERT_NE(window_, nullptr);
        Drain();
        platform::keyboard_state::ReleaseAll();
        platform::mouse_state::Reset();
    }

    /// Every message waiting now.
    std::vector<platform::WindowMessage> Drain()
    {
        // Peeking does not wait, so the loop ends at the first moment with nothing to hand out.
        // One SDL event may yield more than one message, so the count need not match the number of
        // events pushed.
        std::vector<platform::WindowMessage> messages;
        platform::WindowMessage message;
        while (platform::PeekWindowMessage(message))
            messages.push_back(message);
        return messages;
    }

    // SDL copies the event into its queue, so the local one may go out of scope. The window id is
    // what ties the event to the fixture's window.
    void PushWindowEvent(Uint8 event, int data1 = 0, int data2 = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_->GetId();
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        SDL_PushEvent(&e);
    }

    // The modifiers travel inside the event, so a test can send Alt with Enter without pressing an
    // Alt key first.
    void PushKey(bool down, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window_->GetId();
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<platform::NativeWindow> window_;
};

// Leaves out the window and lParam; tests compare those separately where they matter.
bool Same(const platform::WindowMessage& a, std::uint32_t message, std::uintptr_t wParam)
{
    return a.message == message && a.wParam == wParam;
}

TEST_F(WindowEventsTest, WindowEventsBecomeTheirMessages)
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    std::vector<platform::WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_TRUE(Same(got[0], msg::kClose, 0));
    EXPECT_TRUE(Same(got[1], msg::kActivateApp, 0));
    EXPECT_TRUE(Same(got[2], msg::kActivateApp, 1));
    EXPECT_TRUE(Same(got[3], msg::kSize, platform::size_kind::kMinimized));
    EXPECT_TRUE(Same(got[4], msg::kSize, platform::size_kind::kRestored));
    // The restore event carried 0 and 0 as its data, so the 320 x 200 must come from the window
    // itself.
    EXPECT_EQ(got[4].lParam, platform::PackSize(320, 200));
    for (const auto& m : got)
        EXPECT_EQ(m.window, window_.get());
}

TEST_F(WindowEventsTest, KeysUpdateTheKeyboardStateAndAltEnterIsASystemKey)
{
    PushKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    PushKey(true, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
    std::vector<platform::WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(Same(got[0], msg::kSysKeyDown, platform::vk::kReturn));
    EXPECT_TRUE(Same(got[1], msg::kKeyDown, platform::vk::kEscape));

    std::uint8_t keys[platform::kKeyStateSize];
    platform::keyboard_state::Read(keys);
    // The state is indexed by key code, not by the virtual key in the message: 0x1C is Return and
    // 0x01 is Escape.
    EXPECT_EQ(keys[0x1C], platform::kKeyDownBit);
    EXPECT_EQ(keys[0x01], platform::kKeyDownBit);
    PushKey(false, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(Same(got[0], msg::kKeyUp, platform::vk::kEscape));
    platform::keyboard_state::Read(keys);
    EXPECT_EQ(keys[0x01], 0);
}

TEST_F(WindowEventsTest, DraggingTheFrameBeginsASizeAndEndsOnceTheSizeSettles)
{
    // A size this program asked for is no drag.
    ASSERT_TRUE(window_->SetOuterSize(400, 225));
    PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 400, 225);
    std::vector<platform::WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(Same(got[0], msg::kSize, platform::size_kind::kRestored));

    PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 500, 300);
    PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 520, 310);
    // The first resize opens the drag and gives two messages, the command and its size; the second
    // gives only a size. That makes three messages from two events.
    got = Drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(Same(got[0], msg::kSysCommand, platform::sys_command::kSize));
    EXPECT_TRUE(Same(got[1], msg::kSize, platform::size_kind::kRestored));
    EXPECT_EQ(got[2].lParam, platform::PackSize(520, 310));

    // The end of the drag was not among the drained messages, since it comes only after the size
    // has been quiet for a while. The wait blocks until then, and the empty drain afterwards shows
    // that it is sent once.
    platform::WindowMessage end;
    ASSERT_TRUE(platform::WaitWindowMessage(end)); // waits out the settling time
    EXPECT_TRUE(Same(end, msg::kExitSizeMove, 0));
    EXPECT_TRUE(Drain().empty());
}

TEST_F(WindowEventsTest, PostedMessagesKeepTheirParametersAndDropWhenTheWindowIsGone)
{
    // A negative lParam shows that the sign survives the trip through the queue. A null window is
    // accepted for a message meant for no window.
    ASSERT_TRUE(platform::PostWindowMessage(window_.get(), msg::kUser + 1, 7, -9));
    ASSERT_TRUE(platform::PostWindowMessage(nullptr, msg::kQuit, 0, 0));
    std::vector<platform::WindowMessage> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].window, window_.get());
    EXPECT_EQ(got[0].message, msg::kUser + 1);
    EXPECT_EQ(got[0].wParam, 7u);
    EXPECT_EQ(got[0].lParam, -9);
    EXPECT_EQ(got[1].window, nullptr);
    EXPECT_EQ(got[1].message, msg::kQuit);

    // A second window keeps the event system up while the first goes away.
    platform::NativeWindowParams params;
    auto other = platform::NativeWindow::Create(params);
    ASSERT_NE(other, nullptr);
    // This message is still queued when its window is destroyed, so it must vanish instead of
    // arriving with a dangling window pointer.
    platform::PostWindowMessage(window_.get(), msg::kUser + 1, 0, 0);
    window_.reset();
    EXPECT_TRUE(Drain().empty());
}

TEST_F(WindowEventsTest, MessagesLeftForADestroyedWindowNeverReachTheNextOne)
{
    // The event system outlives the windows, as it does when other parts of the program use it;
    // the video system stops with the last window, so the next window may get the same id.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 400, 300); // a drag: two messages from one event
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    ASSERT_TRUE(platform::PostWindowMessage(window_.get(), msg::kClose, 0, 0));
    ASSERT_TRUE(platform::PostWindowMessage(nullptr, msg::kQuit, 0, 0));
    platform::WindowMessage first;
    ASSERT_TRUE(platform::PeekWindowMessage(first));
    ASSERT_EQ(first.message, msg::kSysCommand); // its size message waits, the rest in the event queue
    // Messages for the old window now wait in two places: the size message already translated, and
    // the events still in SDL's queue. Both must be dropped, while the quit message posted to no
    // window has to survive.
    window_.reset();

    platform::NativeWindowParams params;
    window_ = platform::NativeWindow::Create(params);
    ASSERT_NE(window_, nullptr);
    const std::vector<platform::WindowMessage> got = Drain();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    const auto count = [&got](std::uint32_t message) {
        return std::count_if(got.begin(), got.end(), [message](const auto& m) { return m.message == message; });
    };
    EXPECT_EQ(count(msg::kClose), 0);
    // The new window may report a size of its own, so only the old drag's 400 x 300 counts as a
    // leak.
    EXPECT_EQ(std::count_if(got.begin(), got.end(),
                            [](const auto& m) { return m.message == msg::kSize && m.lParam == platform::PackSize(400, 300); }),
              0);
    EXPECT_EQ(count(msg::kQuit), 1) << "a message for no window stays";
}

TEST_F(WindowEventsTest, MouseEventsGatherMovementWheelAndButtons)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_->GetId();
    e.motion.x = 30;
    e.motion.y = 40;
    e.motion.xrel = 3;
    e.motion.yrel = -4;
    SDL_PushEvent(&e);
    // The same motion pushed twice adds up its relative part, 2 * 3 = 6 and 2 * -4 = -8, while the
    // cursor just takes the last absolute position, 30 and 40.
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared before reuse; otherwise motion values would show
    // through in the wheel fields.
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&e);
    Drain();

    platform::MouseReading reading = platform::mouse_state::Take();
    EXPECT_EQ(reading.x, 6);
    EXPECT_EQ(reading.y, -8);
    EXPECT_EQ(reading.z, 2 * platform::kWheelStep);
    // SDL numbers the right button 3, but the reading keeps it at index 1, so the index is not the
    // SDL number less one.
    EXPECT_EQ(reading.buttons[1], 0x80);
    EXPECT_EQ(reading.buttons[0], 0);
    int x = 0, y = 0;
    platform::mouse_state::GetCursor(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    // Taking a reading also clears the gathered movement, so a second one starts from 0.
    EXPECT_EQ(platform::mouse_state::Take().x, 0);
}

// The plain literals are in the program's encoding and the u8 ones in UTF-8, so the same text has
// different bytes in each. The bytes 0x83 0x65 are one Shift-JIS character.
TEST_F(WindowEventsTest, CaptionGoesThroughShiftJis)
{
    // The program's text is Shift-JIS; SDL is given UTF-8.
    EXPECT_EQ(window_->GetTitle(), "テスト");
    EXPECT_STREQ(SDL_GetWindowTitle(window_->GetSdlWindow()), reinterpret_cast<const char*>(u8"テスト"));
    EXPECT_EQ(platform::Cp932ToUtf8("\x83\x65"), reinterpret_cast<const char*>(u8"テ"));
}

} // namespace
