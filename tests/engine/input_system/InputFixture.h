#pragma once
// Input tests run in a live engine with a main window on its own thread (the devices
// listen on it); the test's thread plays the game thread. The input singletons end
// with each test, before the window.

#include "engine/input_system/KaDI8GamePadManager.h"
#include "engine/input_system/KaInputSystem.h"
#include "engine/window/EngineFixture.h"
#include "engine/window/KaWindowBase.h"
#include "platform/window/InputContext.h"
#include "platform/window/KeyboardState.h"
#include "platform/window/MouseState.h"
#include "platform/window/WindowMessage.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>

class InputTest : public EngineTest {
protected:
    static constexpr std::uint32_t kPing = platform::msg::kUser + 7;

    // The main window; its own hook answers pings once every hook before it has run.
    class MainWindow : public Kavra::Window::KaWindowBase {
    public:
        ~MainWindow() override { Join(); }
        bool OnPreCreate(Kavra::Window::KaWindowParams&) override
        {
            SetBlockingLoop(true);
            return true;
        }
        bool OnCreate() override
        {
            created_.set_value();
            return true;
        }
        std::int32_t OnMessage(Kavra::Window::KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override
        {
            if (message == kPing) {
                std::lock_guard guard(mutex_);
                pong_.set_value();
                return 1;
            }
            return KaWindowBase::OnMessage(window, message, wParam, lParam);
        }
        bool WaitCreated() { return created_.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready; }
        /// Posts a message and waits until the window thread has offered it to every hook.
        bool Deliver(std::uint32_t message, std::uintptr_t wParam)
        {
            std::future<void> pong;
            {
                std::lock_guard guard(mutex_);
                pong_ = std::promise<void>();
                pong = pong_.get_future();
            }
            // The ping follows the message, and the window answers it first of all hooks.
            return PostMessage(message, wParam, 0) && PostMessage(kPing, 0, 0) &&
                   pong.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        }

    private:
        std::promise<void> created_;
        std::mutex mutex_;
        std::promise<void> pong_;
    };

    void SetUp() override
    {
        EngineTest::SetUp();
        // The joystick system may only start and stop while no thread pumps events: keep
        // it running from before the window's thread to after it.
        joysticks_ = platform::InputContext::Open();
        platform::keyboard_state::ReleaseAll();
        platform::mouse_state::Reset();
        window_ = std::make_unique<MainWindow>();
        ASSERT_EQ(window_->Start(), Kavra::Thread::KaThread::kStarted);
        ASSERT_TRUE(window_->WaitCreated());
    }

    void TearDown() override
    {
        Kavra::System::singleton<Kavra::InputSystem::KaInputSystem>::DestroyInstance();
        Kavra::System::singleton<Kavra::InputSystem::KaDI8GamePadManager>::DestroyInstance();
        window_.reset();
        joysticks_.reset();
        EngineTest::TearDown();
    }

    /// Tells the devices that the application was deactivated (false) or activated.
    void SetActive(bool active)
    {
        ASSERT_TRUE(window_->Deliver(platform::msg::kActivateApp, active ? 1 : 0));
    }

    std::unique_ptr<platform::InputContext> joysticks_;
    std::unique_ptr<MainWindow> window_;
};
