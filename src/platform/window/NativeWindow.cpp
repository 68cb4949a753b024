/*
 * Wraps an SDL window and converts between the program's outer rectangles and SDL's positions and
 * sizes, which leave the frame out. Create starts the video system, makes the window and registers
 * it, so that the event translation can find it by id; the destructor undoes this. SDL counts the
 * starts of a subsystem, so each window and each screen query pairs its own start with one quit.
 * The window also remembers the client size its own calls lead to, which lets the event
 * translation tell them from a drag of the frame.
 */
#include "platform/window/NativeWindow.h"

#include "platform/TextEncoding.h"
#include "platform/window/WindowEvents.h"
#include "platform/window/WindowRegistry.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace platform {
namespace {

// Frame thickness on each side, in pixels; GetWindowRect, SetPosition and SetOuterSize use it to
// convert between outer and client measures.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Drivers without a frame (offscreen, some compositors before mapping) report none.
Borders GetBorders(SDL_Window* window)
{
    Borders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0)
        return Borders{};
    return b;
}

} // namespace

std::unique_ptr<NativeWindow> NativeWindow::Create(const NativeWindowParams& params)
{
    // Must be set before video starts. SDL would otherwise turn SIGINT and SIGTERM into quit
    // events, which the event translation ignores, so Ctrl+C would no longer end the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "video start failed: %s\n", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!params.bordered)
        flags |= SDL_WINDOW_BORDERLESS;
    if (params.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (params.opengl)
        flags |= SDL_WINDOW_OPENGL;
    // The default marker is INT32_MIN, so negative coordinates, as on a monitor left of the main
    // one, still pass through as real positions.
    int x = params.x == NativeWindowParams::kDefaultPosition ? int(SDL_WINDOWPOS_UNDEFINED) : params.x;
    int y = params.y == NativeWindowParams::kDefaultPosition ? int(SDL_WINDOWPOS_UNDEFINED) : params.y;
    SDL_Window* window = SDL_CreateWindow(Cp932ToUtf8(params.caption).c_str(), x, y,
                                          params.clientWidth, params.clientHeight, flags);
    if (!window) {
        std::fprintf(stderr, "window creation failed: %s\n", SDL_GetError());
        // Gives back the start made above; no NativeWindow exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<NativeWindow> created(new NativeWindow(window));
    // A first resize event that only reports the created size must not look like a drag.
    created->ExpectClientSize();
    return created;
}

// The id is kept in a member because DropWindowMessages still needs it after the SDL window is
// destroyed.
NativeWindow::NativeWindow(SDL_Window* window) : window_(window), id_(SDL_GetWindowID(window))
{
    window_registry::Add(this);
}

NativeWindow::~NativeWindow()
{
    // The order matters: once unregistered, the window is no longer found by event lookups, and
    // the queue is cleaned after the destruction but before the video system, which may take the
    // queue with it, is released.
    window_registry::Remove(this);
    SDL_DestroyWindow(window_);
    // Also what the destruction itself queued (focus and visibility changes).
    DropWindowMessages(this);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL keeps per-thread state for threads it did not start; a window thread ends
    // with its window, so let that state go now.
    SDL_TLSCleanup();
}

void NativeWindow::SetMessageHandler(WindowMessageHandler* handler) { handler_ = handler; }

WindowMessageHandler* NativeWindow::GetMessageHandler() const { return handler_; }

bool NativeWindow::SetTitle(const std::string& caption)
{
    SDL_SetWindowTitle(window_, Cp932ToUtf8(caption).c_str());
    return true;
}

std::string NativeWindow::GetTitle() const { return Utf8ToCp932(SDL_GetWindowTitle(window_)); }

bool NativeWindow::SetPosition(int x, int y)
{
    // SDL positions the client area. With a frame 8 wide at the left and 30 high at the top, an
    // outer corner of (100, 100) becomes (108, 130).
    Borders b = GetBorders(window_);
    SDL_SetWindowPosition(window_, x + b.left, y + b.top);
    return true;
}

WindowRect NativeWindow::GetWindowRect() const
{
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    Borders b = GetBorders(window_);
    // The reverse of SetPosition. A 640x480 client at (108, 130) with borders of 8 left, right and
    // bottom and 30 at the top gives (100, 100, 756, 618), which is 656x518 outside.
    return WindowRect{x - b.left, y - b.top, x + w + b.right, y + h + b.bottom};
}

WindowRect NativeWindow::GetClientRect() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return WindowRect{0, 0, w, h};
}

bool NativeWindow::SetOuterSize(int width, int height)
{
    Borders b = GetBorders(window_);
    // With the same borders, 656x518 outside leaves 640x480 for the client.
    int clientWidth = width - b.left - b.right;
    int clientHeight = height - b.top - b.bottom;
    // A size the frame would use up entirely is refused before anything changes.
    if (clientWidth <= 0 || clientHeight <= 0)
        return false;
    // Recorded so that the resize event this call causes is matched by TakeExpectedSize and starts
    // no drag.
    expectedWidth_ = clientWidth;
    expectedHeight_ = clientHeight;
    SDL_SetWindowSize(window_, clientWidth, clientHeight);
    return true;
}

void NativeWindow::Show() { SDL_ShowWindow(window_); }

void NativeWindow::Hide() { SDL_HideWindow(window_); }

void NativeWindow::Raise() { SDL_RaiseWindow(window_); }

void NativeWindow::SetBordered(bool bordered) { SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE); }

void NativeWindow::SetResizable(bool resizable)
{
    SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

bool NativeWindow::SetFullscreen(bool fullscreen)
{
    // The desktop variant keeps the display mode and stretches the window over it, so the client
    // size changes with the switch.
    bool ok = SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    // Runs after a failed switch too, and then simply records the size the window still has.
    ExpectClientSize();
    return ok;
}

void NativeWindow::SetMouseConfined(bool confined) { SDL_SetWindowGrab(window_, confined ? SDL_TRUE : SDL_FALSE); }

void NativeWindow::ClientToScreen(int& x, int& y) const
{
    // SDL reports the position of the client area, so no border is added here. In a window whose
    // client starts at (108, 130), the client point (10, 20) is (118, 150) on the screen.
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    x += wx;
    y += wy;
}

void NativeWindow::ScreenToClient(int& x, int& y) const
{
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    x -= wx;
    y -= wy;
}

bool NativeWindow::TakeExpectedSize(int width, int height)
{
    // A size that does not match leaves the expectation standing for a later event.
    if (width != expectedWidth_ || height != expectedHeight_)
        return false;
    // Each expectation is good for one event. No real size equals -1, so a later drag back to the
    // same size counts as a drag.
    expectedWidth_ = expectedHeight_ = -1;
    return true;
}

void NativeWindow::ExpectClientSize()
{
    SDL_GetWindowSize(window_, &expectedWidth_, &expectedHeight_);
}

void GetScreenSize(int& width, int& height)
{
    // Asked before any window exists too (first-run settings), so start video for it.
    width = height = 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    // Display 0 is the one measured. On any failure both results stay 0, so callers must be ready
    // for a zero size.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    }
    // Only gives back this function's own start; video keeps running if a window still holds one.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

bool IsHeadlessDriver(const char* name)
{
    // The name is null when no driver was asked for or none is running, and that does not count as
    // headless.
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

} // namespace

bool HeadlessVideoRequested()
{
    // SDL_GetHint also sees the SDL_VIDEODRIVER environment variable, so a request made there
    // counts too.
    return IsHeadlessDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

bool DisplayAvailable(std::string& reason)
{
    if (HeadlessVideoRequested())
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to a driver that draws nowhere: nobody would see
    // the window, and the program would run unseen until killed.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onScreen = !IsHeadlessDriver(driver);
    // The driver cannot be null here, since only a matching name makes onScreen false. On success
    // the reason is left as it was.
    if (!onScreen)
        reason = std::string("only the ") + driver + " video driver started";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return onScreen;
}

void ShowSystemCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

} // namespace platform
