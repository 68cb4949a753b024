/*
 * Runs one native window on a thread of its own. Run creates the window, pumps messages until a
 * stop is requested and destroys the window again, calling the overridable On... steps on the way.
 * Incoming messages reach WindowProc, which tracks the minimized state, treats a close as a stop
 * request and passes the rest to the hook list, where the window itself is the hook added by
 * Create. Other threads post through handle_, which postMutex_ keeps in step with the window's
 * lifetime.
 */
#include "engine/window/KaWindowBase.h"

#include "engine/system/KaEngineRecord.h"
#include "platform/window/WindowEvents.h"
#include "platform/window/WindowMessage.h"

namespace Kavra::Window {
namespace {

// Halves rounded down, also for a window larger than the screen.
std::int32_t HalfFloor(std::int32_t value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

platform::NativeWindowParams NativeParams(const KaWindowParams& params)
{
    platform::NativeWindowParams native;
    native.caption = params.caption;
    native.x = params.x;
    native.y = params.y;
    native.clientWidth = params.clientWidth;
    native.clientHeight = params.clientHeight;
    native.bordered = (params.style & KaWindowParams::kStyleBorder) != 0; // a caption includes it
    native.resizable = (params.style & KaWindowParams::kStyleSizingFrame) != 0;
    native.opengl = true; // the graphics device draws into the window
    return native;
}

} // namespace

KaWindowBase::~KaWindowBase() noexcept
{
    // Run uses the hook list and the window until it returns, so the thread is joined before
    // anything is taken apart.
    Join();
    hookList_.RemoveHook(this);
    if (System::GetMainWindow() == this)
        System::SetMainWindow(nullptr);
    handle_ = nullptr;
}

std::int32_t KaWindowBase::OnMessage(KaWindowHandle, std::uint32_t message, std::uintptr_t wParam, std::intptr_t)
{
    if (message == platform::msg::kKeyDown && wParam == platform::vk::kEscape) {
        // Posted rather than handled here, so Escape takes the same path as any other close and
        // OnClose can still refuse it.
        PostMessage(platform::msg::kClose, 0, 0);
        return 1;
    }
    return 0;
}

void KaWindowBase::OnIdle() { Sleep(kIdleSleepMs); }

bool KaWindowBase::IsMainWindow() const { return System::GetMainWindow() == this; }

bool KaWindowBase::SetTitle(const std::string& title) { return window_ && window_->SetTitle(title); }

std::string KaWindowBase::GetTitle() const { return window_ ? window_->GetTitle() : std::string(); }

bool KaWindowBase::SetPosition(std::int32_t x, std::int32_t y) { return window_ && window_->SetPosition(x, y); }

bool KaWindowBase::GetPosition(std::int32_t& x, std::int32_t& y) const
{
    if (!window_)
        return false;
    platform::WindowRect rect = window_->GetWindowRect();
    x = rect.left;
    y = rect.top;
    return true;
}

bool KaWindowBase::OnPreCreate(KaWindowParams&) { return true; }

bool KaWindowBase::OnCreate() { return true; }

bool KaWindowBase::OnClose() { return true; }

void KaWindowBase::OnExit() {}

std::int32_t KaWindowBase::Create()
{
    if (window_)
        return kAlreadyCreated;
    window_ = platform::NativeWindow::Create(NativeParams(params_));
    if (!window_)
        return kCreateFailed;
    // The window exists now: this is where its creation message would arrive.
    createEvent_.Set();

    // The client area has exactly the asked size; the outer size adds the frame.
    platform::WindowRect outer = window_->GetWindowRect();
    platform::WindowRect client = window_->GetClientRect();
    // With 800 asked, an outer width of 816 and a client width of 800, the frame adds 16 and
    // outerWidth becomes 816.
    params_.outerWidth = params_.clientWidth + (outer.Width() - client.Width());
    params_.outerHeight = params_.clientHeight + (outer.Height() - client.Height());

    window_->SetMessageHandler(this);
    hookList_.AddHook(this); // the window's own OnMessage comes first
    // The handle is published last, so PostMessage returns false until the window is fully set up.
    std::lock_guard guard(postMutex_);
    handle_ = window_.get();
    return kCreated;
}

void KaWindowBase::CenterWindow()
{
    if (!window_)
        return;
    int screenWidth = 0, screenHeight = 0;
    platform::GetScreenSize(screenWidth, screenHeight);
    // An outer width of 816 on a 1920 screen gives x = 552; 1285 on 1280 gives -5, halved down to
    // -3.
    window_->SetPosition(HalfFloor(screenWidth - params_.outerWidth), HalfFloor(screenHeight - params_.outerHeight));
}

void KaWindowBase::ShowCursor(bool shown)
{
    if (shown == cursorShown_)
        return;
    cursorShown_ = shown;
    platform::ShowSystemCursor(shown);
}

bool KaWindowBase::PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Held across the post as well as the load, so DestroyWindow cannot free the window between
    // the two.
    std::lock_guard guard(postMutex_);
    platform::NativeWindow* window = handle_.load();
    return window && platform::PostWindowMessage(window, message, wParam, lParam);
}

void KaWindowBase::RequestStop()
{
    // A blocking loop may be asleep waiting for a message and would not notice the stop; the
    // posted close wakes it.
    if (blockingLoop_)
        PostMessage(platform::msg::kClose, 0, 0);
    KaThread::RequestStop();
}

void KaWindowBase::Run()
{
    createEvent_.Reset();
    if (!System::GetMainWindow())
        System::SetMainWindow(this);
    // OnExit runs on the failure paths too, so it must cope with a window that was never created;
    // DestroyWindow then does nothing.
    if (!OnPreCreate(params_) || Create() != kCreated) {
        OnExit();
        DestroyWindow();
        return;
    }
    createEvent_.Wait(kCreateWaitMs);
    if (!OnCreate()) {
        OnExit();
        DestroyWindow();
        return;
    }
    window_->Show();
    if (IsMainWindow())
        window_->Raise();

    // Only a stop request ends the loop; a quit message does not.
    platform::WindowMessage message;
    while (WaitIfPaused()) {
        if (blockingLoop_) {
            if (!platform::WaitWindowMessage(message)) {
                KaThread::RequestStop();
                break;
            }
            platform::DispatchWindowMessage(message);
        } else {
            // The queue is emptied before each OnIdle, whose default sleep keeps this loop from
            // spinning.
            while (platform::PeekWindowMessage(message))
                platform::DispatchWindowMessage(message);
            OnIdle();
        }
    }
    OnExit();
    DestroyWindow();
}

std::intptr_t KaWindowBase::OnWindowMessage(const platform::WindowMessage& message)
{
    return WindowProc(message.message, message.wParam, message.lParam);
}

std::intptr_t KaWindowBase::WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    namespace msg = platform::msg;
    switch (message) {
    case msg::kDestroy:
        if (window_)
            window_->Hide();
        if (IsMainWindow())
            PostQuit();
        [[fallthrough]]; // and again as for the end of the session
    case msg::kQueryEndSession:
        if (IsMainWindow())
            PostQuit();
        break;
    case msg::kSize:
        // Other size kinds leave the flag as it was.
        if (wParam == platform::size_kind::kRestored)
            minimized_ = false;
        else if (wParam == platform::size_kind::kMinimized)
            minimized_ = true;
        break;
    case msg::kActivateApp:
        if (wParam != 0)
            minimized_ = false;
        break;
    case msg::kClose:
        // Not offered to the hooks.
        if (!OnClose())
            return 1;
        // The base version is called because this class's own would post another kClose in a
        // blocking loop and ask OnClose again. The window itself goes only when Run leaves its
        // loop.
        KaThread::RequestStop();
        return 0;
    default: break;
    }
    return hookList_.DispatchWindowMessage(handle_.load(), message, wParam, lParam);
}

void KaWindowBase::PostQuit() { platform::PostWindowMessage(nullptr, platform::msg::kQuit, 0, 0); }

void KaWindowBase::DestroyWindow()
{
    if (!window_)
        return;
    // Called directly while window_ and handle_ are still set, so the window can be hidden and the
    // hooks get a valid handle. Only then is handle_ cleared, and the window is freed after that.
    WindowProc(platform::msg::kDestroy, 0, 0);
    {
        std::lock_guard guard(postMutex_);
        handle_ = nullptr;
    }
    window_.reset();
}

} // namespace Kavra::Window
