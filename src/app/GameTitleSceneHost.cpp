#include "app/GameTitleSceneHost.h"

#include "app/AppTitle.h"
#include "app/CGameManager.h"
#include "app/CMainApp.h"
#include "app/PartyCarryOver.h"
#include "app/SaveGame.h"
#include "app/SaveSlot.h"
#include "app/SoundManager.h"
#include "engine/audio_system/KaAudioSystem.h"
#include "engine/audio_system/XAudio2Device.h"
#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/media/TheoraPlayer.h"
#include "engine/system/singleton.h"
#include "platform/MessageBox.h"
#include "platform/window/WindowMessage.h"

using Kavra::System::singleton;

namespace {

CGameManager& Game()
{
    return *singleton<CGameManager>::GetInstance();
}

CMainApp& App()
{
    return *singleton<CMainApp>::GetInstance();
}

// The mixer of the game's sound device; null (silent movies) under the null device.
platform::AudioMixer* GameMixer()
{
    auto device = Kavra::AudioSystem::KaAudioSystem::GetInstance()->GetDevice();
    auto* output = dynamic_cast<Kavra::AudioSystem::XAudio2::XAudio2Device*>(device.get());
    return output ? output->GetMixer() : nullptr;
}

class TheoraTitleMovie final : public TitleMovie {
public:
    TheoraTitleMovie(const char* pack, std::uint32_t entry, float volume)
    {
        player_.SetVolume(volume);
        Kavra::Graphics::IKavraGraphics* graphics = Game().GetGraphics();
        open_ = graphics && player_.Open(graphics->GetDevice(), GameMixer(), pack, entry);
    }
    ~TheoraTitleMovie() override { player_.Close(); }

    bool Start(bool loop) override { return open_ && player_.Start(loop); }
    void RequestStop() override { player_.RequestStop(); }
    bool IsPlaying() const override { return open_ && player_.IsPlaying(); }
    void DrawFrame() override
    {
        if (open_)
            player_.DrawFrame();
    }
    void ReleaseDeviceObjects() override { player_.ReleaseDeviceObjects(); }
    void CreateDeviceObjects() override
    {
        if (player_.IsOpen())
            player_.CreateDeviceObjects();
    }

private:
    Kavra::Media::TheoraPlayer player_;
    bool open_ = false;
};

} // namespace

GameTitleSceneHost& GameTitleSceneHost::Instance()
{
    static GameTitleSceneHost host;
    return host;
}

Kavra::InputSystem::KaVirtualKey& GameTitleSceneHost::Keys() { return *Game().GetVirtualKey(); }
Kavra::ScreenFade& GameTitleSceneHost::Fade() { return Game().GetScreenFade(); }
Kavra::KaRenderQueue& GameTitleSceneHost::RenderQueue() { return *Game().GetRenderQueue(); }
GameProgressData& GameTitleSceneHost::Progress() { return *Game().GetProgressData(); }
GameSetting& GameTitleSceneHost::Setting() { return App().GetSetting(); }
std::uint32_t GameTitleSceneHost::NextRandom() { return Game().GetRandom().Next(); }

Kavra::Graphics::IKavraSpriteDraw* GameTitleSceneHost::SpriteDrawer()
{
    Kavra::Graphics::IKavraRenderer* renderer = Game().GetRenderer();
    return renderer ? renderer->GetSpriteDraw() : nullptr;
}

Kavra::FontLib::CBmpFont* GameTitleSceneHost::Font() { return &Game().GetFont(0); }
std::uint8_t& GameTitleSceneHost::TitleMenuFlag() { return PartyCarryOver::Instance().TitleMenuFlag; }

void GameTitleSceneHost::PlayBGM(std::int32_t id, float fadeIn)
{
    if (SoundManager* sound = Game().GetSoundManager())
        sound->PlayBGM(id, fadeIn);
}

void GameTitleSceneHost::StopBGM(float fadeOut)
{
    if (SoundManager* sound = Game().GetSoundManager())
        sound->StopBGM(fadeOut);
}

std::int32_t GameTitleSceneHost::PlaySE(std::int32_t id)
{
    SoundManager* sound = Game().GetSoundManager();
    return sound ? sound->PlaySE(id) : -1;
}

std::int32_t GameTitleSceneHost::PlayVoice(std::int32_t id)
{
    SoundManager* sound = Game().GetSoundManager();
    return sound ? sound->PlayVoice(id) : -1;
}

void GameTitleSceneHost::StopVoice(std::int32_t handle)
{
    // A handle below 0 would stop every voice: none was played, so none is stopped.
    if (SoundManager* sound = Game().GetSoundManager(); sound && handle >= 0)
        sound->StopSound(handle, SoundCategoryVoice);
}

void GameTitleSceneHost::ApplySetting(std::int32_t kind) { Game().ApplySetting(kind); }

bool GameTitleSceneHost::SaveFileExists() { return ::SaveFileExists(); }
bool GameTitleSceneHost::LoadGame() { return ::LoadGame(); }

void GameTitleSceneHost::DiscardSaveFile()
{
    // A damaged save was already set aside by the load; anything left is kept the same way.
    SaveSlot slot;
    if (slot.Exists())
        slot.SetAside();
}

void GameTitleSceneHost::ShowMessage(const char* text) { platform::ShowMessageBox(kAppTitle, text); }
bool GameTitleSceneHost::AskYesNo(const char* text) { return platform::AskYesNo(kAppTitle, text); }
void GameTitleSceneHost::RequestDeviceReset() { App().RequestDeviceReset(); }
void GameTitleSceneHost::CloseWindow() { App().PostMessage(platform::msg::kClose, 0, 0); }
void GameTitleSceneHost::RequestScene(std::int32_t scene) { Game().GetSceneController()->RequestScene(scene); }

std::unique_ptr<TitleMovie> GameTitleSceneHost::OpenMovie(const char* pack, std::uint32_t entry, float volume)
{
    return std::make_unique<TheoraTitleMovie>(pack, entry, volume);
}
