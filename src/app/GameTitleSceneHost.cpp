/*
 * Connects the title scene to the game's services: sound, scene changes and a Theora movie player
 * behind the TitleMovie interface. Sound calls look the manager up each time and do nothing when
 * there is none.
 */
#include "app/GameTitleSceneHost.h"

#include "app/IGameServices.h"
#include "app/KaSceneController.h"
#include "app/PartyCarryOver.h"
#include "app/SoundManager.h"
#include "engine/media/TheoraPlayer.h"

namespace {

// Remembers in open_ whether opening worked, so a movie that failed to open is still a usable
// object: Start and IsPlaying answer false and DrawFrame draws nothing.
class TheoraTitleMovie final : public TitleMovie {
public:
    TheoraTitleMovie(IGameServices& services, const char* pack, std::uint32_t entry, float volume)
    {
        player_.SetVolume(volume);
        platform::gl::RenderDevice* device = services.GetRenderDevice();
        // Without a render device the && skips Open altogether and open_ stays false.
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

// Hands out a reference into the shared PartyCarryOver instance, so a write through it changes the
// flag there directly.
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
    // The -1 given without a sound manager fits StopVoice, which ignores handles below 0.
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

void GameTitleSceneHost::RequestScene(std::int32_t scene) { services_.GetSceneController()->RequestScene(scene); }

// Never returns null; a failed opening shows only when Start answers false.
std::unique_ptr<TitleMovie> GameTitleSceneHost::OpenMovie(const char* pack, std::uint32_t entry, float volume)
{
    return std::make_unique<TheoraTitleMovie>(services_, pack, entry, volume);
}
