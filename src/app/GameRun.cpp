/*
 * Runs the application once from display check to exit code, with the engine manager as a local
 * object so that it outlives the CMainApp singleton destroyed before the return.
 */
#include "app/GameRun.h"

#include "app/CMainApp.h"
#include "engine/KaKavraManager.h"
#include "engine/system/singleton.h"
#include "platform/HeapReturn.h"
#include "platform/VideoDriver.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t kWaitForever = 0;

} // namespace

int RunGame(const GameRunOptions& options)
{
    using Kavra::System::singleton;
    // Checked before anything is brought up, so this early return has nothing to take down.
    if (std::string reason; !platform::DisplayAvailable(reason)) {
        std::fprintf(stderr,
                     "No display to open the window on (%s). Run the game on a desktop (DISPLAY or "
                     "WAYLAND_DISPLAY set), or ask for SDL_VIDEODRIVER=offscreen to run it unseen.\n",
                     reason.c_str());
        return 1;
    }
    platform::KeepFreedMemory();
    Kavra::KaKavraManager engine;
    // COM has no counterpart here: nothing to initialise.
    CMainApp* app = singleton<CMainApp>::GetInstance();
    app->SetRunOptions(options);
    app->Start();
    app->WaitForStop(kWaitForever);
    int exitCode = 1;
    // The code is read before DestroyInstance ends its owner; with no instance left, 1 stands.
    if (CMainApp* ended = singleton<CMainApp>::PeekInstance()) {
        exitCode = ended->ExitCode();
        singleton<CMainApp>::DestroyInstance();
    }
    return exitCode;
}
