#include "app/CGameManager.h"
#include "app/IDungeonRun.h"

#include "app/AppTitle.h"
#include "app/BoundedScriptLibrary.h"
#include "app/CItemManager.h"
#include "app/CSceneFactory.h"
#include "app/GameEnums.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/HelpFile.h"
#include "app/ItemDescTables.h"
#include "app/LuaCommand.h"
#include "app/PartyCarryOver.h"
#include "app/ScreenshotName.h"
#include "app/ScriptManager.h"
#include "app/SaveSlot.h"
#include "app/ScriptPackRunner.h"
#include "app/SoundManager.h"
#include "app/ItemStorageBase.h"
#include "engine/audio_system/KaAudioSystem.h"
#include "engine/audio_system/KaNullAudioDevice.h"
#include "engine/audio_system/XAudio2Device.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/DisplayModeList.h"
#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaPresentRectangles.h"
#include "engine/input_system/KaDI8GamePadDevice.h"
#include "engine/input_system/KaGameKeyBinds.h"
#include "engine/input_system/KaInputSystem.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/io/KaFileStreamIO.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/system/PathUtility.h"
#include "engine/system/singleton.h"
#include "engine/thread/WorkerThreadPool.h"
#include "engine/timer/KaSystemClock.h"
#include "platform/MessageBox.h"
#include "platform/audio/PullAudioOutput.h"
#include "platform/gl/DisplayModes.h"
#include "platform/window/WindowMessage.h"

#include <lua.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

using Kavra::AudioSystem::KaAudioSystem;
using Kavra::FileArchiver::GetDataArchive;
using Kavra::FileArchiver::kArchiveKeyByte;
using Kavra::FileArchiver::KaArchiveManager;
using Kavra::Graphics::KaGraphicsSettings;
using Kavra::System::singleton;
namespace gfx = Kavra::Graphics;

namespace {

constexpr std::uint32_t kVertexShader20 = 0xFFFE0200;
constexpr std::uint32_t kPixelShader20 = 0xFFFF0200;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
constexpr std::int32_t kScreenshotKey = 85;  // F12 in the keyboard's key table
constexpr std::int32_t kLeftControlKey = 28; // held: the screenshot is a PNG
/// The sample rate of the sounds mixed in lock step.
constexpr std::uint32_t kLockStepAudioRate = 48000;
constexpr float kGameManagerPercent = 100.0f;
constexpr const char kFontBankName[] = "font.cat";
constexpr const char kShaderFallbackText[] = "シェーダーが使用できないので、設定がOFFになりました。";
constexpr const char kGraphicsFailedText[] = "DirectGraphicsの初期化に失敗。";

// The start-up steps after the data file, in order, with what each reads from it: the
// failure message names the step and the file.
struct StartupStep {
    const char* name;
    const char* entries; // null: the step reads nothing from the data file
    bool (*run)(CGameManager& game);
};

constexpr StartupStep kStartupSteps[] = {
    {"graphics start-up", nullptr, [](CGameManager& game) { return game.InitGraphics(); }},
    {"input start-up", nullptr, [](CGameManager& game) { return game.InitInput(); }},
    {"audio start-up", "bgm.snd, se.snd, voice.snd", [](CGameManager& game) { return game.InitAudio(); }},
    {"script start-up", "item_desc.spk, item_text.kfa, help.spk", [](CGameManager& game) { return game.InitScript(); }},
    {"applying the settings", "font.cat",
     [](CGameManager& game) { return game.ApplySetting(CGameManager::kAllSettings); }},
};

constexpr const char kOpeningTheDataFile[] = "opening the data file";

// Why the data file did not open as an archive.
std::string DataFileProblem(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    ::close(descriptor);
    return "not a readable data archive";
}

StartupFailure DescribeFailure(const StartupStep& step, const std::string& dataFile, bool dataFileOpen)
{
    std::error_code error;
    const std::string where = std::filesystem::absolute(dataFile, error).string();
    if (!step.entries)
        return {step.name, {}, {}};
    // The step only found out that the data file never opened: that is what failed.
    if (!dataFileOpen)
        return {kOpeningTheDataFile, where, DataFileProblem(dataFile)};
    return {step.name, std::string(step.entries) + " in " + where, {}};
}

Kavra::InputSystem::GameButtonBinds ToButtonBinds(const std::vector<std::int32_t>& codes)
{
    Kavra::InputSystem::GameButtonBinds binds{};
    std::copy_n(codes.begin(), std::min(codes.size(), binds.size()), binds.begin());
    return binds;
}

} // namespace

CGameManager::CGameManager()
{
    fpsTimer_.Init(kFrameRate);
}

CGameManager::~CGameManager()
{
    // Finalize normally ran already; a game thread still alive must not outlive its object.
    gameThread_.Join();
}

platform::AudioMixer* CGameManager::GetAudioMixer() const
{
    auto device = KaAudioSystem::GetInstance()->GetDevice();
    auto* output = dynamic_cast<Kavra::AudioSystem::XAudio2::XAudio2Device*>(device.get());
    return output ? output->GetMixer() : nullptr;
}

bool CGameManager::SaveFileExists()
{
    return ::SaveFileExists();
}

bool CGameManager::LoadGame()
{
    return ::LoadGame();
}

void CGameManager::DiscardSaveFile()
{
    // A damaged save was already set aside by the load; anything left is kept the same way.
    SaveSlot slot;
    if (slot.Exists())
        slot.SetAside();
}

void CGameManager::ShowMessage(const char* text)
{
    platform::ShowMessageBox(kAppTitle, text);
}

bool CGameManager::AskYesNo(const char* text)
{
    return platform::AskYesNo(kAppTitle, text);
}

void CGameManager::RequestClose()
{
    // The frames end with the one that asks: how many more would run before the window's
    // thread takes the message is the clock's to say, and a run in lock step plays the same
    // frames every time.
    closeRequested_ = true;
    if (links_.post)
        links_.post(platform::msg::kClose);
}

gfx::IKavraSpriteDraw* CGameManager::GetSpriteDraw() const
{
    return renderer_ ? renderer_->GetSpriteDraw() : nullptr;
}

platform::gl::RenderDevice* CGameManager::GetRenderDevice() const
{
    return graphics_ ? graphics_->GetDevice() : nullptr;
}

bool CGameManager::Initialize(WindowLinks links)
{
    links_ = std::move(links);
    // A missing archive is found by the first step that opens something in it.
    const bool dataFileOpen = GetDataArchive().OpenFromFile(options_.dataFile, &kArchiveKeyByte);

    sceneController_ = std::make_unique<Kavra::SceneController::KaSceneController>();
    sceneController_->AddListener(this);

    random_.Seed(options_.seed ? *options_.seed : singleton<Kavra::Timer::KaSystemClock>::GetInstance()->GetTime());

    for (const StartupStep& step : kStartupSteps) {
        if (!step.run(*this)) {
            startupFailure_ = DescribeFailure(step, options_.dataFile, dataFileOpen);
            return false;
        }
    }

    PartyCarryOver::Reset();
    fpsTimer_.Init(kFrameRate);
    auto factory = std::make_shared<CSceneFactory>(*this);
    if (options_.sceneKinds)
        options_.sceneKinds(*factory);
    sceneController_->SetFactory(factory);
    if (options_.startFloor) {
        // A fresh run straight onto the asked floor, as the title's new game would start one.
        progress_->Reset();
        progress_->RunState.DungeonId = options_.startFloor->dungeon;
        progress_->RunState.FloorIndex = options_.startFloor->floor;
        sceneController_->RequestScene(kDungeonScene);
    } else {
        sceneController_->RequestScene(kTitleScene);
    }

    // The game thread draws from now on: the window thread lets go of the context.
    graphics_->GetDevice()->ReleaseCurrent();
    gameThread_.SetRunFunction([this] { return Run(); });
    if (gameThread_.Start() != Kavra::Thread::KaThread::kStarted) {
        startupFailure_ = {"starting the game thread", {}, {}};
        return false;
    }
    ready_ = 1;
    return true;
}

bool CGameManager::InitGraphics()
{
    graphics_ = gfx::KaRef<gfx::IKavraGraphics>::Adopt(gfx::CreateKavraGraphics(gfx::kKavraGraphicsVersion));
    if (!graphics_)
        return false;

    const GameSetting& setting = Setting();
    platform::NativeWindow* window = links_.window;
    gfx::ChosenDeviceSettings chosen;
    if (!ChooseDisplayMode(window, setting, chosen))
        return false;

    KaGraphicsSettings settings;
    settings.fullscreen = setting.Fullscreen ? 1 : 0;
    settings.backBufferWidth = chosen.backBufferWidth;
    settings.backBufferHeight = chosen.backBufferHeight;
    settings.logicalWidth = static_cast<std::uint32_t>(setting.ScreenWidth);
    settings.logicalHeight = static_cast<std::uint32_t>(setting.ScreenHeight);
    settings.vertexShaderVersion = kVertexShader20;
    settings.pixelShaderVersion = kPixelShader20;
    if (graphics_->Initialize(window, &settings) < 0) {
        settings.vertexShaderVersion = 0;
        settings.pixelShaderVersion = 0;
        if (graphics_->Initialize(window, &settings) < 0) {
            platform::ShowMessageBox(kErrorCaption, kGraphicsFailedText);
            return false;
        }
        platform::ShowMessageBox(kAppTitle, kShaderFallbackText);
    }

    Kavra::IO::StreamIO::KaFileStreamIO opener;
    if (graphics_->CreateRenderer(renderer_.Put(), &opener) < 0)
        return false;
    Kavra::CTexCacheContainer::SetRenderer(renderer_.Get());
    renderQueue_ = std::make_unique<Kavra::KaRenderQueue>();
    return true;
}

bool CGameManager::ChooseDisplayMode(platform::NativeWindow* window, const GameSetting& setting, gfx::ChosenDeviceSettings& chosen)
{
    return ChooseDisplayMode(window, setting, platform::gl::ListDisplayAdapters(), chosen);
}

bool CGameManager::ChooseDisplayMode(platform::NativeWindow* window, const GameSetting& setting,
                                     const std::vector<platform::gl::DisplayAdapterInfo>& displays,
                                     gfx::ChosenDeviceSettings& chosen)
{
    gfx::DisplayModeList modes;
    if (gfx::DisplayModeList::Enumerate(window, modes, displays, static_cast<std::uint16_t>(setting.ScreenWidth),
                                        static_cast<std::uint16_t>(setting.ScreenHeight)) != 0)
        return false;
    if (setting.Fullscreen)
        gfx::DisplayModeList::ChooseFullscreenMode(modes, chosen);
    else
        gfx::DisplayModeList::ChooseWindowedMode(modes, chosen);
    gfx::DisplayModeList::Clear(modes);
    // No combination anywhere: the choosers wrote nothing, and the frame the game draws is
    // the size the back buffer needs.
    if (chosen.backBufferWidth == 0 || chosen.backBufferHeight == 0) {
        chosen.backBufferWidth = static_cast<std::uint32_t>(setting.ScreenWidth);
        chosen.backBufferHeight = static_cast<std::uint32_t>(setting.ScreenHeight);
    }
    return true;
}

bool CGameManager::InitInput()
{
    using namespace Kavra::InputSystem;
    KaInputSystem* input = KaInputSystem::GetInstance();
    if (!input)
        return false;
    keyboard_ = dynamic_cast<KaKeyboardDevice*>(input->CreateDevice(kKeyboardDevice, 0));
    input->CreateDevice(kMouseDevice, 0); // made with the others; the game binds nothing to it
    // Without an attached pad the input system gives a null pad.
    auto* pad = dynamic_cast<KaGamePadDevice*>(input->CreateDevice(kGamePadDevice, 0));
    if (!pad)
        return false;
    AddPadDirectionBinds(*pad);

    virtualKey_ = std::make_unique<KaVirtualKey>();
    virtualKey_->AddDevice(keyboard_);
    virtualKey_->AddDevice(pad);
    return true;
}

void CGameManager::PollInput()
{
    // The game buttons read the devices in the frame function.
    Kavra::InputSystem::KaInputSystem::GetInstance()->UpdateAll();
}

void CGameManager::ShutdownInput()
{
    virtualKey_.reset();
}

bool CGameManager::InitAudio()
{
    KaAudioSystem* audio = KaAudioSystem::GetInstance();
    if (!audio->GetDevice() && !(options_.fixedFrameSeconds > 0 ? InitLockStepAudio() : audio->CreateXAudio2Device()))
        audio->SetDevice(std::make_shared<Kavra::AudioSystem::KaNullAudioDevice>());
    soundManager_ = std::make_unique<SoundManager>();
    return soundManager_->Open();
}

bool CGameManager::InitScript()
{
    ScriptManager scripts; // closed when it goes out of scope, whatever happens
    if (!scripts.Init())
        return false;
    lua_State* state = scripts.GetState();
    lua_pushcfunction(state, luaopen_table);
    lua_call(state, 0, 0);
    BoundTableLibrary(state);
    RegisterGameEnums(state);

    if (!RunItemDescPack(state) || !RunItemTextsHook())
        return false;

    progress_ = std::make_unique<GameProgressData>();
    SetSaveGameHost(this);
    // Every script state's "Lua" table draws from the game's generator and resets its keys.
    LuaCommand::BindGameServices(this);
    CreateStorageItemManager();
    CreateDungeonItemManager()->BindServices(this);
    KaArchiveManager pack;
    return LoadHelpFile(pack, scripts);
}

bool CGameManager::ApplySetting(std::int32_t kind)
{
    const GameSetting& setting = Setting();
    switch (kind) {
    case kAllSettings:
        return ApplySetting(kFontSetting) && ApplySetting(kVolumeSetting) && ApplySetting(kKeySetting);
    case kFontSetting:
        FreeFonts();
        return LoadFonts();
    case kVolumeSetting:
        if (auto device = KaAudioSystem::GetInstance()->GetDevice())
            device->SetMasterVolume(static_cast<float>(setting.MasterVolume) / kGameManagerPercent);
        soundManager_->SetBGMVolume(static_cast<float>(setting.BGMVolume) / kGameManagerPercent);
        soundManager_->SetSEVolume(static_cast<float>(setting.SEVolume) / kGameManagerPercent);
        soundManager_->SetVoiceVolume(static_cast<float>(setting.VoiceVolume) / kGameManagerPercent);
        return true;
    case kKeySetting:
        Kavra::InputSystem::ApplyGameButtonBinds(*virtualKey_, ToButtonBinds(setting.KeyboardKeys),
                                                 ToButtonBinds(setting.PadKeys));
        return true;
    default:
        return false;
    }
}

bool CGameManager::ForEachFontEntry(
    const std::function<bool(Kavra::FontLib::CBmpFont&, const std::uint8_t*, std::uint32_t)>& use)
{
    // The bank is a sub-archive opened the way script packs are.
    KaArchiveManager bank;
    bool ok = OpenScriptPack(bank, kFontBankName);
    // Font i has two variants, entries 2i and 2i + 1; the setting picks one.
    const auto variant = static_cast<std::uint32_t>(Setting().FontTexType);
    for (std::size_t i = 0; ok && i < fonts_.size(); ++i) {
        const auto bytes = Kavra::FileArchiver::ReadArchiveData(&bank, variant + 2 * static_cast<std::uint32_t>(i));
        ok = bytes && use(fonts_[i], bytes.Data(), bytes.Size());
    }
    bank.Close();
    return ok;
}

bool CGameManager::LoadFonts()
{
    return ForEachFontEntry([this](Kavra::FontLib::CBmpFont& font, const std::uint8_t* bytes, std::uint32_t size) {
        font.SetRenderer(renderer_.Get());
        return font.Load(bytes, size);
    });
}

void CGameManager::FreeFonts()
{
    for (auto& font : fonts_)
        font.Unload();
}

void CGameManager::OnSceneChanged(const std::shared_ptr<Kavra::SceneController::KaSceneBase>& /*scene*/)
{
    fpsTimer_.Reset();
}

bool CGameManager::Run()
{
    holdsContext_ = graphics_->GetDevice()->MakeCurrent();
    frameSkip_.Reset();
    fpsTimer_.Reset();
    screenFade_.Restart();
    while (gameThread_.WaitIfPaused()) {
        if (!holdsContext_)
            holdsContext_ = graphics_->GetDevice()->MakeCurrent();
        if (!RunFrame().keepRunning) {
            // Frames that end by themselves (a scene that failed) close the window too, so the
            // program never stays open with no game running it.
            RequestClose();
            break;
        }
        if (closeRequested_)
            break;
    }
    if (holdsContext_)
        graphics_->GetDevice()->ReleaseCurrent();
    holdsContext_ = false;
    return false;
}

CGameManager::FrameResult CGameManager::RunFrame()
{
    const bool fixedStep = options_.fixedFrameSeconds > 0;
    const float dt = fixedStep ? options_.fixedFrameSeconds : static_cast<float>(fpsTimer_.GetElapsed()) / 1000.0f;
    frameTime_ = dt;
    progress_->PlayTime += dt;

    PollInput();
    if (auto device = KaAudioSystem::GetInstance()->GetDevice())
        device->Update(dt);
    PlayLockStepAudio(dt);
    if (!frame_.Update(*this, dt))
        return {false, false};
    if (fixedStep)
        FinishBackgroundWork();
    else
        fpsTimer_.Wait();

    const bool drawn = frameSkip_.ShouldDraw(!fixedStep && fpsTimer_.IsSkipping(), Setting().FrameSkip) &&
                       (options_.drawEvery <= 1 || frameNumber_ % options_.drawEvery == 0);
    if (drawn) {
        DrawFrame();
        // The frame is saved before the reset hand-over: once the window thread has the
        // request it may reset the device this frame would be read from.
        SaveScreenshot();
    }
    if (options_.frameHook)
        options_.frameHook(*this, frameNumber_, drawn);
    if (fixedStep)
        FinishBackgroundWork();
    ++frameNumber_;
    if (drawn)
        HandOverDeviceReset();
    return {true, drawn};
}

void CGameManager::FinishBackgroundWork()
{
    // In lock step a frame stands for no wall time: the worker pool's jobs (texture loads, the
    // floor's save) end within the frame that posts them, so what a later frame finds loaded
    // never depends on the clock, and no frame is spent polling for them.
    WorkerThreadPool::WaitIdle();
}

void CGameManager::DrawFrame()
{
    renderer_->Clear(gfx::kKaClearTarget | gfx::kKaClearStencil, kOpaqueBlack, 1.0f, 0);
    if (renderer_->BeginScene() < 0)
        return; // this frame is lost, nothing else
    renderer_->GetSpriteDraw()->Begin();
    GameFrame::Draw(*this);
    Present();
}

bool CGameManager::Present()
{
    const KaGraphicsSettings& settings = *renderer_->GetSettings();
    renderer_->GetSpriteDraw()->End();
    if (renderer_->EndScene() < 0)
        return false;
    const gfx::KaRectF source = gfx::KaPresentSource(settings);
    const gfx::KaRectF destination = gfx::KaPresentDestination(settings);
    return renderer_->Present(&source, &destination) >= 0;
}

void CGameManager::HandOverDeviceReset()
{
    const auto handover = links_.deviceReset->TakeHandover([this] { gameThread_.Pause(0); });
    if (handover != DeviceResetExchange::Handover::kPauseAndPost)
        return;
    // The window thread resets the device with the context; it is taken back on resuming.
    graphics_->GetDevice()->ReleaseCurrent();
    holdsContext_ = false;
    links_.post(DeviceResetExchange::kResetDeviceMessage);
}

void CGameManager::SaveScreenshot()
{
    if (!keyboard_ || !keyboard_->IsPressed(kScreenshotKey))
        return;
    const std::string folder = ScreenshotName::Folder(Kavra::System::GetBaseDirectory());
    Kavra::System::CreateDirectories(folder);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const bool png = keyboard_->IsDown(kLeftControlKey);
    const std::string path = folder + ScreenshotName::FileName(local, png);
    renderer_->GetTextureManager()->SaveToFile(renderer_->GetRenderTarget(), path.c_str(),
                                               png ? gfx::kKaImagePng : gfx::kKaImageJpeg);
    fpsTimer_.Reset();
}

void CGameManager::ReleaseDeviceObjects()
{
    if (auto top = sceneController_ ? sceneController_->GetTopScene() : nullptr)
        top->OnLostDevice();
    for (auto& font : fonts_)
        font.ReleasePages();
}

void CGameManager::RestoreDeviceObjects()
{
    // A font whose pages cannot be made again is left empty: it draws nothing.
    ForEachFontEntry([](Kavra::FontLib::CBmpFont& font, const std::uint8_t* bytes, std::uint32_t size) {
        font.LoadPages(bytes, size);
        return true;
    });
    if (auto top = sceneController_ ? sceneController_->GetTopScene() : nullptr)
        top->OnResetDevice();
    fpsTimer_.Reset();
}

void CGameManager::Finalize()
{
    gameThread_.Join();
    // Device objects are let go on this thread now that the game thread has ended.
    if (graphics_ && graphics_->GetDevice())
        graphics_->GetDevice()->MakeCurrent();

    if (sceneController_) {
        sceneController_->Clear();
        sceneController_.reset();
    }
    ShutdownScript();
    ShutdownAudio();
    ShutdownInput();
    FreeFonts();
    ShutdownGraphics();
    GetDataArchive().Close();
    ready_ = 0;
}

void CGameManager::ShutdownScript()
{
    LuaCommand::BindGameServices(nullptr);
    SetSaveGameHost(nullptr);
    ReleaseItemDescTables();
    progress_.reset();
    DeleteStorageItemManager();
    DeleteDungeonItemManager();
}

bool CGameManager::InitLockStepAudio()
{
    // A sound card plays by the clock; in lock step the sounds play by the frames instead, so
    // what waits for a voice to end waits the same number of frames on every machine.
    auto device = std::make_shared<Kavra::AudioSystem::XAudio2::XAudio2Device>([this] {
        auto output = std::make_unique<platform::PullAudioOutput>(kLockStepAudioRate);
        lockStepAudio_ = output.get();
        return std::unique_ptr<platform::AudioOutput>(std::move(output));
    });
    if (!device->Initialize()) {
        lockStepAudio_ = nullptr;
        return false;
    }
    KaAudioSystem::GetInstance()->SetDevice(std::move(device));
    return true;
}

void CGameManager::PlayLockStepAudio(float dt)
{
    if (!lockStepAudio_)
        return;
    audioFramesOwed_ += static_cast<double>(dt) * kLockStepAudioRate;
    const auto frames = static_cast<std::size_t>(audioFramesOwed_);
    audioFramesOwed_ -= static_cast<double>(frames);
    lockStepAudio_->Pull(frames);
}

void CGameManager::ShutdownAudio()
{
    KaAudioSystem* audio = KaAudioSystem::GetInstance();
    if (auto device = audio->GetDevice())
        device->StopAll();
    if (soundManager_) {
        soundManager_->Close();
        soundManager_.reset();
    }
    audio->SetDevice(nullptr);
    lockStepAudio_ = nullptr;
}

void CGameManager::ShutdownGraphics()
{
    renderQueue_.reset();
    Kavra::CTexCacheContainer::SetRenderer(nullptr);
    if (renderer_) {
        renderer_->ReleaseDeviceResources();
        renderer_.Reset();
    }
    if (graphics_) {
        graphics_->Finalize();
        graphics_.Reset();
    }
}

void CGameManager::RequestDeviceReset()
{
    if (links_.deviceReset)
        links_.deviceReset->Request();
}

const SerializeObject* CGameManager::FloorMap() const
{
    return currentDungeon_ ? currentDungeon_->FloorMap() : nullptr;
}

std::vector<SavedPartner> CGameManager::FloorPartners() const
{
    return currentDungeon_ ? currentDungeon_->FloorPartners() : std::vector<SavedPartner>{};
}
