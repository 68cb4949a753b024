/*
 * Runs the game's main window from the single-instance lock to the final shutdown. OnPreCreate
 * takes the lock, loads the settings and sizes the window from them, OnCreate places the window
 * and starts the game manager, and OnExit finalises and destroys that manager. A device reset
 * starts as a request on reset_, comes back as a window message, and OnMessage answers it with
 * ResetDevice, which changes the window first and the device second. The settings object is shared
 * with the game by pointer, so it must outlive the game manager.
 */
#include "app/CMainApp.h"

#include "app/AppTitle.h"
#include "app/CGameManager.h"
#include "app/FirstRunSettings.h"
#include "engine/graphics/DisplayModeList.h"
#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/system/EstimateCpuSpeed.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaThreadManager.h"
#include "platform/DebugOutput.h"
#include "platform/MessageBox.h"
#include "platform/window/WindowMessage.h"

#include <string>

using Kavra::Graphics::ChosenDeviceSettings;
using Kavra::Graphics::KaGraphicsSettings;
using Kavra::System::singleton;
namespace msg = platform::msg;

namespace {

// Windows keeps the low four bits of a system command for its own use, so they are masked off
// before comparing. Sizing by the right edge arrives as 0xF002, and 0xF002 & 0xFFF0 gives 0xF000,
// the plain size command.
constexpr std::uintptr_t kSysCommandMask = 0xFFF0;

// A failed estimate becomes an empty optional, so the first-run choice can tell "not measured"
// from a measured speed.
std::optional<std::uint32_t> MeasureCpuSpeed()
{
    Kavra::System::CpuSpeedRecord record;
    if (!Kavra::System::EstimateCpuSpeed(record))
        return std::nullopt;
    return record.megahertz;
}

std::int32_t DesktopWidth()
{
    int width = 0, height = 0;
    platform::GetScreenSize(width, height);
    return width;
}

CGameManager& Game()
{
    return *singleton<CGameManager>::GetInstance();
}

} // namespace

CMainApp::CMainApp() = default;

CMainApp::~CMainApp()
{
    Kavra::Thread::StopAllThreads();
    // The window thread calls this class's hooks (OnExit finalises the game): it must
    // have ended before this part of the object goes, whatever the registry counted.
    Join();
    // The lock goes last: while the game is still finalising, the name stays taken and a second
    // instance is refused.
    instanceMutex_.Close();
}

bool CMainApp::OnPreCreate(Kavra::Window::KaWindowParams& params)
{
    // Runs started under different instance names do not exclude each other, since the name is the
    // whole identity of the lock.
    const std::string name = options_.instanceName.empty() ? kAppTitle : options_.instanceName;
    std::string lockFailure;
    // 1 means the lock is ours and -1 that another instance holds the name. Any other result is a
    // failed creation, whose reason is in lockFailure. Both refusals return false, but only -1
    // changes outcome_, so the exit codes differ.
    switch (CreateNamedMutex(instanceMutex_.Slot(), true, name.c_str(), &lockFailure)) {
    case 1:
        break;
    case -1:
        platform::ShowMessageBox(kErrorCaption, kAlreadyRunningText);
        outcome_ = Outcome::kAlreadyRunning;
        return false;
    default:
        FailStartup({"creating the single-instance lock", {}, lockFailure});
        return false;
    }

    // Must come before the client size is filled in below, which is read from setting_.
    LoadOrCreateSettings();

    params.className = kAppTitle;
    // Appended in place: GCC 12 warns falsely about a chain of string additions here.
    params.caption = kAppTitle;
    params.caption += ' ';
    params.caption += kAppVersion;
    params.icon = kIconResource;
    params.clientWidth = setting_.ScreenWidth;
    params.clientHeight = setting_.ScreenHeight;
    params.style = kWindowStyle;
    SetBlockingLoop(true);
    return true;
}

void CMainApp::LoadOrCreateSettings()
{
    // The path is set before LoadOrCreate, which works on this object's file.
    setting_.SetPath(options_.settingsPath);
    // A probe given in the run options replaces the real measurement, and the same holds for the
    // screen width on the next line.
    const auto probe = options_.cpuSpeedProbe ? options_.cpuSpeedProbe : MeasureCpuSpeed;
    const auto width = options_.screenWidth ? options_.screenWidth : DesktopWidth;
    FirstRunSettings::LoadOrCreate(setting_, probe, width,
                                   [](const char* message, const std::string& detail) {
                                       platform::ShowMessageBox(kAppTitle, message, detail);
                                   });
}

bool CMainApp::OnCreate()
{
    CenterWindow();
    // Stored after centring, so the placement that LeaveFullscreenWindow gives back is the centred
    // one. The windowed branch below applies that same rectangle at once and so leaves the window
    // where it is.
    StorePlacement();
    if (setting_.Fullscreen) {
        EnterFullscreenWindow(placement_, setting_.ScreenWidth, setting_.ScreenHeight);
        ShowCursor(false);
    } else {
        LeaveFullscreenWindow(placement_);
        ShowCursor(true);
    }

    CGameManager& game = Game();
    game.SetRunOptions(options_);
    CGameManager::WindowLinks links;
    links.window = Native();
    // These links point into this object, and post captures it. They stay valid because the
    // destructor joins the window thread, where OnExit finalises the game, before the members go.
    links.setting = &setting_;
    links.deviceReset = &reset_;
    links.post = [this](std::uint32_t message) { PostMessage(message, 0, 0); };
    if (!game.Initialize(std::move(links))) {
        FailStartup(game.GetStartupFailure());
        return false;
    }
    ResizeToAspect(true);
    // Set only once everything has succeeded. outcome_ begins as kFailed, so every earlier way
    // out, except the refused second instance, ends in exit code 1.
    outcome_ = Outcome::kStarted;
    return true;
}

void CMainApp::FailStartup(const StartupFailure& failure)
{
    startupFailure_ = failure;
    platform::ShowMessageBox(kErrorCaption, kStartupFailedText, failure.Detail());
}

int CMainApp::ExitCode() const
{
    switch (outcome_) {
    case Outcome::kFailed:
        return 1;
    case Outcome::kAlreadyRunning:
        return kAlreadyRunningExitCode;
    case Outcome::kStarted:
        break;
    }
    return 0;
}

void CMainApp::OnExit()
{
    // The pointer can be null: a start refused in OnPreCreate never reaches the code that makes
    // the game manager.
    if (CGameManager* game = singleton<CGameManager>::PeekInstance())
        game->Finalize();
    singleton<CGameManager>::DestroyInstance();
}

std::int32_t CMainApp::OnMessage(Kavra::Window::KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam)
{
    switch (message) {
    case msg::kActivateApp:
        // wParam is 0 when the application loses activation. The reset is asked for only on the
        // change from 0 to 1, so a repeated activation message does not ask again, and because
        // active_ starts at 1 the first one at start-up does not either.
        if (wParam == 0) {
            active_ = 0;
        } else {
            // A full screen comes back from another application with a lost device.
            if (setting_.Fullscreen && active_ == 0)
                RequestDeviceReset();
            active_ = 1;
        }
        return 0;
    case msg::kSysKeyDown:
        // Alt+Enter arrives as a system key. The toggle is accepted only while no exchange runs,
        // because ResetDevice reads Fullscreen on each try and a change in the middle would switch
        // its target between tries.
        if (wParam == platform::vk::kReturn && reset_.GetState() == DeviceResetExchange::kIdle) {
            setting_.Fullscreen = !setting_.Fullscreen;
            setting_.Save();
            RequestDeviceReset();
        }
        return 0;
    case msg::kSysCommand:
        switch (wParam & kSysCommandMask) {
        case platform::sys_command::kScreenSave:
        case platform::sys_command::kMonitorPower:
            return 1; // the screen saver and monitor power-off never start during play
        case platform::sys_command::kSize:
            // Opens a resize that kExitSizeMove closes below; that message also ends a plain move,
            // hence the IsResizing test there.
            reset_.BeginResize();
            return 0;
        default:
            return 0;
        }
    case msg::kExitSizeMove:
        if (reset_.IsResizing()) {
            ResizeToAspect(false);
            // The aspect correction comes first, so the window already has its final size when the
            // game thread is resumed.
            reset_.EndResize([] { Game().GetGameThread().Resume(); });
        }
        return 0;
    case kResetDeviceMessage:
        reset_.OnResetMessage(ResetWindowSide());
        return 1;
    case msg::kKeyDown:
        // While the game takes Escape (a key capture leaves on it) the key goes on to the
        // keyboard; so do the repeats of a press it took, though it may have let go by then.
        if (wParam == platform::vk::kEscape) {
            const CGameManager* game = singleton<CGameManager>::PeekInstance();
            escapeHeldByGame_ = escapeHeldByGame_ || (game && game->IsEscapeTaken());
            if (escapeHeldByGame_)
                return 0;
        }
        // Elsewhere Escape closes the window, as every engine window does.
        return KaWindowBase::OnMessage(window, message, wParam, lParam);
    case msg::kKeyUp:
        if (wParam == platform::vk::kEscape)
            escapeHeldByGame_ = false;
        return 0;
    default:
        return KaWindowBase::OnMessage(window, message, wParam, lParam);
    }
}

// Packs this window's side of the exchange as callbacks. They are matched to the members of
// WindowSide by position, so their order must follow that declaration. A resetTry in the run
// options stands in for the real ResetDevice.
DeviceResetExchange::WindowSide CMainApp::ResetWindowSide()
{
    return {
        [this] { return options_.resetTry ? options_.resetTry() : ResetDevice(); },
        [] { Game().GetGameThread().Resume(); },
        [this] { PostMessage(kResetDeviceMessage, 0, 0); },
        [this] { PostMessage(msg::kClose, 0, 0); },
        [this](std::uint32_t) { Sleep(options_.resetRetryDelayMs); },
        [](const char* text) { platform::DebugOutput(text); },
    };
}

// Returns true also when there is nothing to reset or no mode to choose, since trying again would
// change nothing. False comes only from TryRestoreDevice.
bool CMainApp::ResetDevice()
{
    CGameManager& game = Game();
    Kavra::Graphics::IKavraGraphics* graphics = game.GetGraphics();
    Kavra::Graphics::IKavraRenderer* renderer = game.GetRenderer();
    if (!graphics || !renderer)
        return true; // nothing to reset

    ChosenDeviceSettings chosen;
    if (!CGameManager::ChooseDisplayMode(Native(), setting_, chosen))
        return true; // no mode to reset to: the game goes on with the device as it is

    // The window takes its new form before the device is restored. This runs again on each try, so
    // both branches must bear being repeated.
    if (setting_.Fullscreen) {
        EnterFullscreenWindow(placement_, static_cast<std::int32_t>(chosen.backBufferWidth),
                              static_cast<std::int32_t>(chosen.backBufferHeight));
        ShowCursor(false);
    } else {
        LeaveFullscreenWindow(placement_);
        ShowCursor(true);
    }
    return TryRestoreDevice(setting_.Fullscreen, chosen.backBufferWidth, chosen.backBufferHeight);
}

bool CMainApp::TryRestoreDevice(bool fullscreen, std::uint32_t backBufferWidth, std::uint32_t backBufferHeight)
{
    CGameManager& game = Game();
    Kavra::Graphics::IKavraRenderer* renderer = game.GetRenderer();
    platform::gl::RenderDevice* device = game.GetGraphics()->GetDevice();

    KaGraphicsSettings settings;
    settings.fullscreen = fullscreen ? 1 : 0;
    settings.backBufferWidth = backBufferWidth;
    settings.backBufferHeight = backBufferHeight;
    // The logical size stays that of the settings while the back buffer follows the chosen mode,
    // so the two can differ.
    settings.logicalWidth = static_cast<std::uint32_t>(setting_.ScreenWidth);
    settings.logicalHeight = static_cast<std::uint32_t>(setting_.ScreenHeight);
    // A device that fell back to no shaders keeps no shaders.
    settings.vertexShaderVersion = renderer->GetSettings()->vertexShaderVersion;
    settings.pixelShaderVersion = renderer->GetSettings()->pixelShaderVersion;

    // The game thread is paused and has let go of the context.
    device->MakeCurrent();
    // Released before every try, also one that then finds the device lost. After a failed try
    // nothing is recreated, so the next one releases again with no restore in between.
    game.ReleaseDeviceObjects();
    bool restored = device->TestCooperativeLevel() != platform::gl::DeviceStatus::Lost &&
                    renderer->RestoreDevice(&settings) >= 0;
    if (restored)
        game.RestoreDeviceObjects();
    // Let go on success and on failure alike; otherwise the context would stay current on the
    // window thread and the game thread could not take it back.
    device->ReleaseCurrent();
    return restored;
}

void CMainApp::ResizeToAspect(bool centre)
{
    if (!Native())
        return;
    const platform::WindowRect window = Native()->GetWindowRect();
    const platform::WindowRect client = Native()->GetClientRect();
    SetWindowSize(window.Width(), AspectOuterHeight(window, client, setting_.ScreenWidth, setting_.ScreenHeight), centre);
}

std::int32_t CMainApp::AspectOuterHeight(const platform::WindowRect& window, const platform::WindowRect& client,
                                         std::int32_t logicalWidth, std::int32_t logicalHeight)
{
    const float ratio = static_cast<float>(logicalHeight) / static_cast<float>(logicalWidth);
    const float frameHeight = static_cast<float>(window.Height() - client.Height());
    return static_cast<std::int32_t>(static_cast<float>(client.Width()) * ratio + frameHeight);
}

void CMainApp::SetWindowSize(std::int32_t width, std::int32_t height, bool centre)
{
    GetParams().outerWidth = width;
    GetParams().outerHeight = height;
    Native()->SetOuterSize(width, height);
    if (centre)
        CenterWindow();
    // In full screen the rectangle is not the windowed one; storing it would overwrite what
    // LeaveFullscreenWindow must give back.
    if (!setting_.Fullscreen)
        StorePlacement();
}

void CMainApp::StorePlacement()
{
    placement_.window = Native();
    placement_.style = GetParams().style;
    placement_.rect = Native()->GetWindowRect();
}

void CMainApp::EnterFullscreenWindow(WindowedPlacement& /*placement*/, std::int32_t /*width*/, std::int32_t /*height*/)
{
    // The desktop's own mode: the back buffer takes its size, the picture keeps its ratio.
    Native()->SetFullscreen(true);
    Native()->SetMouseConfined(true);
    Native()->Raise();
}

void CMainApp::LeaveFullscreenWindow(const WindowedPlacement& placement)
{
    // Full screen is left first, so that the position and size that follow apply to the ordinary
    // window.
    Native()->SetFullscreen(false);
    Native()->SetPosition(placement.rect.left, placement.rect.top);
    Native()->SetOuterSize(placement.rect.Width(), placement.rect.Height());
    Native()->SetMouseConfined(false);
    Native()->Raise();
}
