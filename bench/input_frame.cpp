// The game thread's input work per frame: poll keyboard, mouse and one pad (with its
// direction binds), then update the twelve game buttons. Scripted keys change every
// frame. Also counts heap allocations per frame (polling is meant to allocate nothing).

#include "engine/input_system/KaDI8GamePadDevice.h"
#include "engine/input_system/KaDI8GamePadManager.h"
#include "engine/input_system/KaGameKeyBinds.h"
#include "engine/input_system/KaInputSystem.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/KaKavraManager.h"
#include "engine/system/singleton.h"
#include "engine/window/KaWindowBase.h"
#include "platform/window/InputContext.h"
#include "platform/window/ScriptedInput.h"
#include "support/BenchReport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <time.h>
#include <unistd.h>

namespace {

std::atomic<long> allocations{0};

double Seconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Kept out of line: the compiler must not pair the inlined free with operator new.
[[gnu::noinline]] static void Release(void* p) { std::free(p); }

void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

int main()
{
    using namespace Kavra::InputSystem;
    constexpr int kFrames = 200000;

    Kavra::KaKavraManager engine;
    auto joysticks = platform::InputContext::Open();
    auto virtualPad = platform::VirtualPad::Attach(6, 12, 1);
    // A plain engine window with its peeking loop: the input devices listen on it.
    auto window = std::make_unique<Kavra::Window::KaWindowBase>();
    window->Start();
    for (int waited = 0; !window->GetWindowHandle(); ++waited) {
        if (waited == 10000) {
            std::fputs("input_frame: no window\n", stderr);
            return 1;
        }
        usleep(1000);
    }

    KaInputSystem* input = KaInputSystem::GetInstance();
    if (!input || !virtualPad) {
        std::fputs("input_frame: no input system or pad\n", stderr);
        return 1;
    }
    auto* keyboard = dynamic_cast<KaKeyboardDevice*>(input->CreateDevice(kKeyboardDevice, 0));
    input->CreateDevice(kMouseDevice, 0);
    auto* pad = dynamic_cast<KaGamePadDevice*>(input->CreateDevice(kGamePadDevice, 0));
    AddPadDirectionBinds(*pad);
    KaVirtualKey keys;
    keys.AddDevice(keyboard);
    keys.AddDevice(pad);
    ApplyGameButtonBinds(keys, kDefaultKeyBinds, kDefaultPadBinds);
    platform::ScriptedKeyboard script({{120}, {120, 29}, {}, {43}});
    virtualPad->SetHat(0, 4500);

    long allocationsBefore = allocations;
    double start = Seconds();
    for (int frame = 0; frame < kFrames; ++frame) {
        script.Apply(frame % script.GetFrameCount());
        input->UpdateAll();
        keys.Update();
    }
    double elapsed = Seconds() - start;
    long allocated = allocations - allocationsBefore;

    bench::Report("input_frame", elapsed / kFrames * 1e9, "ns/frame");
    bench::Report("input_frame_allocations", double(allocated) / kFrames, "allocations/frame");

    Kavra::System::singleton<KaInputSystem>::DestroyInstance();
    Kavra::System::singleton<KaDI8GamePadManager>::DestroyInstance();
    window.reset();
    joysticks.reset();
    virtualPad.reset();
    return 0;
}
