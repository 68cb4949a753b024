#include "app/GameTitleSceneHost.h"

#include "app/IGameServices.h"
#include "app/KaSceneController.h"
#include "app/PartyCarryOver.h"
#include "app/SoundManager.h"
#include "engine/media/TheoraPlayer.h"
#include "engine/random/IKavraRandomGenerator.h"

namespace {

class TheoraTitleMovie final : public TitleMovie {
public:
    TheoraTitleMovie(IGameServices& services, const char* pack, std::uint32_t entry, float volume)
    {
        player_.SetVolume(volume);
        platform::gl::RenderDevice* device = services.GetRenderDevice();
        open_ = device && player_.Open(device, services.GetAudioMixer(), pack, entry);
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

Kavra::InputSystem::KaVirtualKey& GameTitleSceneHost::Keys() { return *services_.GetVirtualKey(); }
Kavra::ScreenFade& GameTitleSceneHost::Fade() { return services_.GetScreenFade(); }
Kavra::KaRenderQueue& GameTitleSceneHost::RenderQueue() { return *services_.GetRenderQueue(); }
GameProgressData& GameTitleSceneHost::Progress() { return *services_.GetProgressData(); }
GameSetting& GameTitleSceneHost::Setting() { return services_.GetSetting(); }
std::uint32_t GameTitleSceneHost::NextRandom() { return services_.GetRandom().Next(); }
Kavra::Graphics::IKavraSpriteDraw* GameTitleSceneHost::SpriteDrawer() { return services_.GetSpriteDraw(); }
Kavra::FontLib::CBmpFont* GameTitleSceneHost::Font() { return services_.GetFont(0); }
std::uint8_t& GameTitleSceneHost::TitleMenuFlag() { return PartyCarryOver::Instance().TitleMenuFlag; }

void GameTitleSceneHost::PlayBGM(std::int32_t id, float fadeIn)
{
    if (SoundManager* sound = services_.GetSoundManager())
        sound->PlayBGM(id, fadeIn);
}

void GameTitleSceneHost::StopBGM(float fadeOut)
{
    if (SoundManager* sound = services_.GetSoundManager())
        sound->StopBGM(fadeOut);
}

std::int32_t GameTitleSceneHost::PlaySE(std::int32_t id)
{
    SoundManager* sound = services_.GetSoundManager();
    return sound ? sound->PlaySE(id) : -1;
}

std::int32_t GameTitleSceneHost::PlayVoice(std::int32_t id)
{
    SoundManager* sound = services_.GetSoundManager();
    return sound ? sound->PlayVoice(id) : -1;
}

void GameTitleSceneHost::StopVoice(std::int32_t handle)
{
    // A handle below 0 would stop every voice: none was played, so none is stopped.
    if (SoundManager* sound = services_.GetSoundManager(); sound && handle >= 0)
        sound->StopSound(handle, SoundCategoryVoice);
}

void GameTitleSceneHost::ApplySetting(std::int32_t kind) { services_.ApplySetting(kind); }

bool GameTitleSceneHost::SaveFileExists() { return services_.SaveFileExists(); }
bool GameTitleSceneHost::LoadGame() { return services_.LoadGame(); }
void GameTitleSceneHost::DiscardSaveFile() { services_.DiscardSaveFile(); }

void GameTitleSceneHost::ShowMessage(const char* text) { services_.ShowMessage(text); }
bool GameTitleSceneHost::AskYesNo(const char* text) { return services_.AskYesNo(text); }
void GameTitleSceneHost::RequestDeviceReset() { services_.RequestDeviceReset(); }
void GameTitleSceneHost::CloseWindow() { services_.RequestClose(); }
void GameTitleSceneHost::RequestScene(std::int32_t scene) { services_.GetSceneController()->RequestScene(scene); }

std::unique_ptr<TitleMovie> GameTitleSceneHost::OpenMovie(const char* pack, std::uint32_t entry, float volume)
{
    return std::make_unique<TheoraTitleMovie>(services_, pack, entry, volume);
}
