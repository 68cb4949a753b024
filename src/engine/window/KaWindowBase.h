#pragma once
// The engine's top-level window, which runs on a thread of its own: the thread makes
// the window and then runs its message loop until it is asked to stop. Messages reach
// the window procedure, which handles a few itself and offers every message to the
// hook list: first the window's own OnMessage, then the hooks added later (the input
// devices add themselves). A hook that consumes a message ends the offer.
//
// Threads: everything runs on the window thread except RequestStop, PostMessage, the
// IKavraWindow getters and the hook list, which any thread may use. A subclass that
// overrides operations the thread calls must Join in its own destructor.
//
// The window is made with OpenGL support; platform code reaches the SDL window through
// GetWindowHandle()->GetSdlWindow().

#include "engine/thread/KaEvent.h"
#include "engine/thread/KaThread.h"
#include "engine/window/IKavraWinHook.h"
#include "engine/window/IKavraWindow.h"
#include "engine/window/KaWinHookList.h"
#include "engine/window/KaWindowParams.h"
#include "platform/window/NativeWindow.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Kavra::Window {

class KaWindowBase : public IKavraWinHook,
                     public Thread::KaThread,
                     public IKavraWindow,
                     private platform::WindowMessageHandler {
public:
    /// Create results.
    static constexpr std::int32_t kCreated = 0;
    static constexpr std::int32_t kCreateFailed = 1;
    static constexpr std::int32_t kAlreadyCreated = -1;
    /// How long the thread waits for the window's creation before going on.
    static constexpr std::uint32_t kCreateWaitMs = 10000;
    /// The pause of a peeking loop between two passes.
    static constexpr std::uint32_t kIdleSleepMs = 20;

    KaWindowBase() = default;
    /// Joins the thread, leaves the hook list and stops being the main window.
    ~KaWindowBase() noexcept override;

    /// Escape posts a close to the window and answers 1; anything else 0.
    std::int32_t OnMessage(KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) override;
    /// Between two passes of a peeking loop: the thread's interruptible sleep.
    virtual void OnIdle();
    /// Whether this window is the engine's main window.
    virtual bool IsMainWindow() const;
    /// Sets the caption (Shift-JIS); false when the window does not exist.
    virtual bool SetTitle(const std::string& title);
    /// The caption; empty when the window does not exist.
    virtual std::string GetTitle() const;
    /// Moves the window's outer top-left corner; false when the window does not exist.
    virtual bool SetPosition(std::int32_t x, std::int32_t y);
    /// The outer top-left corner; false when the window does not exist.
    virtual bool GetPosition(std::int32_t& x, std::int32_t& y) const;
    /// Before the window is made; false ends the thread.
    virtual bool OnPreCreate(KaWindowParams& params);
    /// After the window is made; false ends the thread.
    virtual bool OnCreate();
    /// A close was asked for; false keeps the window.
    virtual bool OnClose();
    /// The last act of the window thread (the window still exists when it was made).
    virtual void OnExit();

    void Run() override;
    /// In the blocking loop, wakes it with a close message; then asks the thread to stop.
    void RequestStop() override;

    /// Makes the window: kCreated, kCreateFailed, or kAlreadyCreated.
    std::int32_t Create();
    /// Moves the window to the middle of the screen.
    void CenterWindow();
    /// Shows or hides the cursor when that differs from the stored state.
    void ShowCursor(bool shown);
    /// Posts a message to the window from any thread; false when it does not exist.
    bool PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    /// True: the loop blocks until a message comes; false: it peeks and idles.
    void SetBlockingLoop(bool blocking) { blockingLoop_ = blocking; }
    bool IsBlockingLoop() const { return blockingLoop_; }
    bool IsMinimized() const { return minimized_; }

    IKavraWinHookList& GetHookList() override { return hookList_; }
    KaWindowHandle GetWindowHandle() const override { return handle_.load(); }
    KaWindowParams& GetParams() override { return params_; }
    std::int32_t GetThreadId() const override { return KaThread::GetThreadId(); }

protected:
    /// The window procedure: a few messages handled here, then the hook list.
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

private:
    std::intptr_t OnWindowMessage(const platform::WindowMessage& message) override;
    void PostQuit();
    void DestroyWindow();

    std::unique_ptr<platform::NativeWindow> window_; // window thread only
    std::mutex postMutex_;                           // keeps the window alive while posting
    std::atomic<platform::NativeWindow*> handle_{nullptr};
    KaWindowParams params_;
    KaWinHookList hookList_;
    Thread::KaEvent createEvent_;
    bool cursorShown_ = true;
    std::atomic<bool> minimized_{false};
    std::atomic<bool> blockingLoop_{false};
};

} // namespace Kavra::Window
