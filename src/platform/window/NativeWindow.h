#pragma once
// One top-level window of the program. It is created, changed and destroyed on one
// thread (the window thread), which also pumps its messages (WindowEvents.h). Layers
// above the platform hold it as an opaque handle; platform code may reach the SDL
// window underneath (the graphics device makes its GL context on it).

#include "platform/window/WindowMessage.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

/// Receives the messages dispatched to a window (on the window thread).
class WindowMessageHandler {
public:
    virtual ~WindowMessageHandler() = default;
    /// The message's result; what it means depends on the message.
    virtual std::intptr_t OnWindowMessage(const WindowMessage& message) = 0;
};

struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct NativeWindowParams {
    static constexpr int kDefaultPosition = INT32_MIN;

    std::string caption;                         // Shift-JIS
    int x = kDefaultPosition, y = kDefaultPosition; // outer top-left on the screen
    int clientWidth = 640, clientHeight = 480;
    bool bordered = true;    // false: no frame at all
    bool resizable = false;  // the frame can be dragged to resize the window
    bool opengl = false;     // a GL context will be made on the window
};

class NativeWindow {
public:
    /// Creates the window hidden, on the calling thread. Null when the video system
    /// or the window cannot be made.
    static std::unique_ptr<NativeWindow> Create(const NativeWindowParams& params);
    /// Destroys the window; call it on the thread that created it.
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    /// The SDL window, for platform code only.
    SDL_Window* GetSdlWindow() const { return window_; }
    /// The SDL id of the window (routes events to it).
    std::uint32_t GetId() const { return id_; }

    /// Who receives the messages dispatched to this window; null: nobody (result 0).
    void SetMessageHandler(WindowMessageHandler* handler);
    WindowMessageHandler* GetMessageHandler() const;

    /// Sets the caption (Shift-JIS); true on success.
    bool SetTitle(const std::string& caption);
    /// The caption (Shift-JIS).
    std::string GetTitle() const;

    /// Moves the window's outer top-left corner; true on success.
    bool SetPosition(int x, int y);
    /// The outer rectangle on the screen, frame included (none under a frameless driver).
    WindowRect GetWindowRect() const;
    /// The client area: (0, 0) to its size.
    WindowRect GetClientRect() const;
    /// Sets the outer size, frame included; true on success.
    bool SetOuterSize(int width, int height);

    void Show();
    void Hide();
    /// Brings the window to the front and gives it the input focus.
    void Raise();
    void SetBordered(bool bordered);
    void SetResizable(bool resizable);
    /// Fills the desktop (true) or returns to a plain window (false); true on success.
    bool SetFullscreen(bool fullscreen);
    /// Keeps the mouse inside the window (true) or lets it go.
    void SetMouseConfined(bool confined);

    /// Screen coordinates of a client point, and the reverse.
    void ClientToScreen(int& x, int& y) const;
    void ScreenToClient(int& x, int& y) const;

    /// Whether a size change to (width, height) comes from this program's own calls
    /// rather than a drag of the frame; the event translation asks it.
    bool TakeExpectedSize(int width, int height);

private:
    explicit NativeWindow(SDL_Window* window);
    void ExpectClientSize();

    SDL_Window* window_;
    std::uint32_t id_;
    WindowMessageHandler* handler_ = nullptr;
    int expectedWidth_ = -1;
    int expectedHeight_ = -1;
};

/// Width and height of the desktop the program runs on.
void GetScreenSize(int& width, int& height);

/// True when a video driver without a screen (offscreen, dummy) was asked for by name.
bool HeadlessVideoRequested();
/// True when windows can be shown on a screen, or a driver without one was asked for by
/// name; otherwise false, with the reason (no driver starts, or only one without a screen).
bool DisplayAvailable(std::string& reason);

/// Shows or hides the mouse cursor over the program's windows.
void ShowSystemCursor(bool shown);

} // namespace platform
