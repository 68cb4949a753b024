#include "app/CMovieTestScene.h"

#include "app/CGameManager.h"
#include "app/CMainApp.h"
#include "engine/audio_system/KaAudioSystem.h"
#include "engine/audio_system/XAudio2Device.h"
#include "engine/graphics/IKavraGraphics.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/TheoraPlayer.h"
#include "engine/system/singleton.h"

using Kavra::System::singleton;

namespace {

constexpr float kPercent = 100.0f;

// The mixer of the game's sound device; null (a silent movie) under the null device.
platform::AudioMixer* GameMixer()
{
    auto device = Kavra::AudioSystem::KaAudioSystem::GetInstance()->GetDevice();
    auto* output = dynamic_cast<Kavra::AudioSystem::XAudio2::XAudio2Device*>(device.get());
    return output ? output->GetMixer() : nullptr;
}

} // namespace

CMovieTestScene::CMovieTestScene() = default;

CMovieTestScene::~CMovieTestScene()
{
    ClosePlayer();
}

bool CMovieTestScene::Init()
{
    const GameSetting& setting = singleton<CMainApp>::GetInstance()->GetSetting();
    CGameManager& game = *singleton<CGameManager>::GetInstance();
    player_ = std::make_unique<Kavra::Media::TheoraPlayer>();
    player_->SetVolume(static_cast<float>(setting.BGMVolume) / kPercent);
    const char* pack = setting.MovieQuality == 0 ? Kavra::Media::kMoviePackSmall : Kavra::Media::kMoviePackFull;
    if (player_->Open(game.GetGraphics()->GetDevice(), GameMixer(), pack, kMovieEntry))
        player_->Start(true);
    return true;
}

bool CMovieTestScene::Draw()
{
    Kavra::Media::TheoraPlayer* player = player_.get();
    singleton<CGameManager>::GetInstance()->GetRenderQueue()->Add([player] { player->DrawFrame(); }, 0);
    return true;
}

bool CMovieTestScene::Exit()
{
    ClosePlayer();
    return true;
}

void CMovieTestScene::OnLostDevice()
{
    if (player_)
        player_->ReleaseDeviceObjects();
}

void CMovieTestScene::OnResetDevice()
{
    if (player_ && player_->IsOpen())
        player_->CreateDeviceObjects();
}

void CMovieTestScene::ClosePlayer()
{
    if (!player_)
        return;
    player_->Close();
    player_.reset();
}
