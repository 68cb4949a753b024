#include "app/GameRun.h"

#include "app/CMainApp.h"
#include "engine/KaKavraManager.h"
#include "engine/system/singleton.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kWaitForever = 0;

} // namespace

int RunGame(const GameRunOptions& options)
{
    using Kavra::System::singleton;
    Kavra::KaKavraManager engine;
    // COM has no counterpart here: nothing to initialise.
    CMainApp* app = singleton<CMainApp>::GetInstance();
    app->SetRunOptions(options);
    app->Start();
    app->WaitForStop(kWaitForever);
    if (singleton<CMainApp>::PeekInstance())
        singleton<CMainApp>::DestroyInstance();
    return 0;
}
