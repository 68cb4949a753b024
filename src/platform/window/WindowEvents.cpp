/*
 * Turns SDL's event queue into window messages. The pump first hands out messages already
 * translated, then takes SDL events one at a time; an event may yield several messages, or none
 * when it only updates the keyboard or mouse state. Posted messages and cursor warps travel
 * through the same SDL queue as user events, which is how other threads reach the pumping thread.
 * Events name their window by id and are looked up on arrival, so those of a destroyed window fall
 * away. The end of a frame drag is made up from a timer.
 */
#include "platform/window/WindowEvents.h"

#include "platform/window/KeyboardState.h"
#include "platform/window/MouseState.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowRegistry.h"

#include <SDL.h>

#include <deque>
#include <mutex>

namespace platform {
namespace {

struct EventTypes {
    Uint32 posted = 0;     // a message posted by PostWindowMessage
    Uint32 cursorWarp = 0; // RequestCursorWarp
};

const EventTypes& GetEventTypes()
{
    // Registered once, on first use by any thread; the initialisation of a local static is
    // thread-safe. The two types get consecutive numbers.
    static const EventTypes types = [] {
        EventTypes t;
        Uint32 first = SDL_RegisterEvents(2);
        t.posted = first;
        t.cursorWarp = first + 1;
        return t;
    }();
    return types;
}

// Messages translated from one event and not yet handed out, and the drag in progress.
// Only the pumping thread touches them; the lock covers a change of pumping thread.
struct PumpState {
    std::mutex mutex;
    std::deque<WindowMessage> pending;
    // Null when no drag is in progress; the deadline below, in SDL_GetTicks time, has meaning only
    // while this is set.
    NativeWindow* sizingWindow = nullptr;
    Uint32 sizingDeadline = 0;
};

PumpState& Pump()
{
    static PumpState state;
    return state;
}

void Queue(NativeWindow* window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The lock is not taken here: NextMessage already holds it around the whole translation, and
    // the mutex is not recursive.
    Pump().pending.push_back(WindowMessage{window, message, wParam, lParam});
}

int MouseButtonOf(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // SDL counts left 1, middle 2, right 3, so only the first three need reordering. Numbers too
    // high for the state are dropped by SetButton.
    default: return sdlButton - 1; // X1 -> 3, X2 -> 4, further buttons after them
    }
}

std::intptr_t ClientSizeParam(NativeWindow* window)
{
    WindowRect client = window->GetClientRect();
    return PackSize(client.Width(), client.Height());
}

// Decides whether a size change belongs to a drag of the frame, and starts the drag or prolongs
// it.
void NoteDrag(NativeWindow* window, int width, int height)
{
    Uint32 flags = SDL_GetWindowFlags(window->GetSdlWindow());
    bool draggable = (flags & SDL_WINDOW_RESIZABLE) && !(flags & SDL_WINDOW_FULLSCREEN);
    // The program's own resize uses up its expectation here and starts no drag. A window that is
    // fullscreen or has a fixed size is not asked at all.
    if (!draggable || window->TakeExpectedSize(width, height))
        return;
    PumpState& pump = Pump();
    // Only the first size change of a drag announces it; the later ones just move the deadline.
    if (pump.sizingWindow != window) {
        pump.sizingWindow = window;
        Queue(window, msg::kSysCommand, sys_command::kSize, 0);
    }
    // A change at tick 1000 sets the deadline to 1300, and another at 1200 moves it to 1500.
    pump.sizingDeadline = SDL_GetTicks() + kResizeSettleMs;
}

void TranslateWindowEvent(const SDL_WindowEvent& e)
{
    NativeWindow* window = window_registry::Find(e.windowID);
    if (!window)
        return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: Queue(window, msg::kClose, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Queue(window, msg::kActivateApp, 1, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Queue(window, msg::kActivateApp, 0, 0); break;
    case SDL_WINDOWEVENT_MINIMIZED: Queue(window, msg::kSize, size_kind::kMinimized, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        Queue(window, msg::kSize, size_kind::kMaximized, ClientSizeParam(window));
        break;
    case SDL_WINDOWEVENT_RESTORED:
        Queue(window, msg::kSize, size_kind::kRestored, ClientSizeParam(window));
        break;
    case SDL_WINDOWEVENT_RESIZED:
        // Comes before the size message, so that the handler learns of the drag before its first
        // new size.
        NoteDrag(window, e.data1, e.data2);
        Queue(window, msg::kSize, size_kind::kRestored, PackSize(e.data1, e.data2));
        break;
    default: break;
    }
}

void TranslateKeyEvent(const SDL_KeyboardEvent& e)
{
    bool down = e.type == SDL_KEYDOWN;
    std::uint8_t code = KeyCodeOfScancode(e.keysym.scancode);
    // Done before the window is looked up: a key without a virtual-key code, or one whose window
    // is gone, must still change the state, or a release could be lost and the key stay down.
    keyboard_state::SetKey(code, down);

    NativeWindow* window = window_registry::Find(e.windowID);
    std::uintptr_t key = VirtualKeyOf(e.keysym.sym);
    if (!window || key == 0)
        return;
    bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    std::uint32_t message = down ? (alt ? msg::kSysKeyDown : msg::kKeyDown) : (alt ? msg::kSysKeyUp : msg::kKeyUp);
    // Repeat count 1, the keyboard code, and bit 30 when the key was already down.
    std::intptr_t lParam = 1 | (std::intptr_t(code) << 16) | (e.repeat ? std::intptr_t(1) << 30 : 0);
    // With keyboard code 0x1C, lParam is 0x001C0001 for a first press and 0x401C0001 for a repeat.
    Queue(window, message, key, lParam);
}

void TranslateUserEvent(const SDL_UserEvent& e)
{
    NativeWindow* window = nullptr;
    // Id 0 marks a message posted without a window. It is queued with a null window, and since
    // DispatchWindowMessage does nothing with it, the code that pumps must look at it itself.
    if (e.windowID != 0) {
        window = window_registry::Find(e.windowID);
        if (!window)
            return; // its window is gone
    }
    const EventTypes& types = GetEventTypes();
    if (e.type == types.posted) {
        Queue(window, static_cast<std::uint32_t>(e.code), reinterpret_cast<std::uintptr_t>(e.data1),
              reinterpret_cast<std::intptr_t>(e.data2));
    } else if (e.type == types.cursorWarp && window) {
        // Runs here because SDL's window calls belong on the window thread. It yields no message,
        // so the pump goes on to the next event.
        SDL_WarpMouseInWindow(window->GetSdlWindow(), static_cast<int>(reinterpret_cast<std::intptr_t>(e.data1)),
                              static_cast<int>(reinterpret_cast<std::intptr_t>(e.data2)));
    }
}

void Translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKeyEvent(e.key); break;
    case SDL_MOUSEMOTION:
        mouse_state::AddMotion(e.motion.xrel, e.motion.yrel);
        mouse_state::SetCursor(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEWHEEL:
        // With reversed scrolling SDL flips the sign; negating it again gives the direction the
        // wheel was really turned.
        mouse_state::AddWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouse_state::SetButton(MouseButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
    default:
        if (e.type >= SDL_USEREVENT)
            TranslateUserEvent(e.user);
        break;
    }
}

// Hands out the oldest translated message. Only when none is left may a drag end, so
// msg::kExitSizeMove follows every size message already queued.
bool TakePending(WindowMessage& out)
{
    PumpState& pump = Pump();
    if (!pump.pending.empty()) {
        out = pump.pending.front();
        pump.pending.pop_front();
        return true;
    }
    // A drag ends when the size has settled.
    if (pump.sizingWindow && SDL_TICKS_PASSED(SDL_GetTicks(), pump.sizingDeadline)) {
        NativeWindow* window = pump.sizingWindow;
        // Cleared before the message goes out, so a drag ends once; if the window no longer
        // exists, it ends silently.
        pump.sizingWindow = nullptr;
        if (window_registry::Contains(window)) {
            out = WindowMessage{window, msg::kExitSizeMove, 0, 0};
            return true;
        }
    }
    return false;
}

enum class EventResult { kEvent, kNone, kFailed };

// The next SDL event. While a drag may be ending, a wait lasts only until its deadline.
EventResult NextEvent(SDL_Event& e, bool wait)
{
    PumpState& pump = Pump();
    if (!wait)
        return SDL_PollEvent(&e) ? EventResult::kEvent : EventResult::kNone;
    if (!pump.sizingWindow)
        return SDL_WaitEvent(&e) ? EventResult::kEvent : EventResult::kFailed;
    Uint32 now = SDL_GetTicks();
    // At tick 1100 with the deadline at 1300 the wait lasts at most 200 ms. SDL_TICKS_PASSED
    // compares by signed difference, so the test also holds when the tick counter wraps.
    int timeout = SDL_TICKS_PASSED(now, pump.sizingDeadline) ? 0 : int(pump.sizingDeadline - now);
    if (SDL_WaitEventTimeout(&e, timeout))
        return EventResult::kEvent;
    // SDL returns 0 both for a timeout and for an error; whether the event system still runs tells
    // them apart.
    return SDL_WasInit(SDL_INIT_EVENTS) ? EventResult::kNone : EventResult::kFailed;
}

// Takes the next message, waiting for one when asked to; false when none came.
bool NextMessage(WindowMessage& out, bool wait)
{
    PumpState& pump = Pump();
    // Held even while waiting for an event. Posting therefore must not take this lock, or a post
    // could never wake the waiting pump.
    std::lock_guard guard(pump.mutex);
    GetEventTypes();
    // Loops until an event yields a message, so even a call that returns false may have updated
    // the keyboard and mouse state.
    for (;;) {
        if (TakePending(out))
            return true;
        SDL_Event e;
        switch (NextEvent(e, wait)) {
        case EventResult::kEvent: Translate(e); break;
        case EventResult::kNone:
            if (!wait)
                return false;
            // The wait ran out at the drag's deadline; the next round lets TakePending end the
            // drag.
            break;
        case EventResult::kFailed: return false;
        }
    }
}

} // namespace

bool WaitWindowMessage(WindowMessage& out) { return NextMessage(out, /*wait=*/true); }

bool PeekWindowMessage(WindowMessage& out) { return NextMessage(out, /*wait=*/false); }

bool PostWindowMessage(NativeWindow* window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    SDL_Event e{};
    e.type = GetEventTypes().posted;
    // The id travels instead of the pointer, since the window may be destroyed before the event is
    // taken. It is read here, so the window must still exist during this call.
    e.user.windowID = window ? window->GetId() : 0;
    // The message number passes through a signed field and is cast back on arrival, which keeps
    // all its bits.
    e.user.code = static_cast<Sint32>(message);
    e.user.data1 = reinterpret_cast<void*>(wParam);
    e.user.data2 = reinterpret_cast<void*>(lParam);
    return SDL_PushEvent(&e) == 1;
}

void DropWindowMessages(NativeWindow* window)
{
    PumpState& pump = Pump();
    std::lock_guard guard(pump.mutex);
    // Clears all three places that can still refer to the window: translated messages, the drag,
    // and below the SDL queue.
    std::erase_if(pump.pending, [window](const WindowMessage& message) { return message.window == window; });
    if (pump.sizingWindow == window)
        pump.sizingWindow = nullptr;
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    // Window events and posted messages still in the event queue carry the window's id.
    Uint32 id = window->GetId();
    // SDL keeps the events for which the filter returns nonzero. The filter is a plain function
    // pointer and cannot capture, so the id goes in through userdata.
    SDL_FilterEvents(
        [](void* userdata, SDL_Event* e) -> int {
            const Uint32 id = *static_cast<const Uint32*>(userdata);
            const EventTypes& types = GetEventTypes();
            if (e->type == SDL_WINDOWEVENT)
                return e->window.windowID != id;
            if (e->type == types.posted || e->type == types.cursorWarp)
                return e->user.windowID != id;
            return 1;
        },
        &id);
}

std::intptr_t DispatchWindowMessage(const WindowMessage& message)
{
    if (!message.window)
        return 0;
    WindowMessageHandler* handler = message.window->GetMessageHandler();
    // Takes no pump lock, so a handler may itself pump messages or destroy a window.
    return handler ? handler->OnWindowMessage(message) : 0;
}

std::intptr_t DefaultWindowProc(const WindowMessage&) { return 0; }

void RequestCursorWarp(NativeWindow* window, int x, int y)
{
    if (!window || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event e{};
    e.type = GetEventTypes().cursorWarp;
    e.user.windowID = window->GetId();
    // Widened through a signed integer, so a negative coordinate such as -5 comes back unchanged
    // on the pumping thread.
    e.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(x));
    e.user.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(y));
    SDL_PushEvent(&e);
}

} // namespace platform
