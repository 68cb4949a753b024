/*
 * Plays one looping movie through a player that lives from Init to Exit or the destructor. Draw
 * queues the frame drawing, and the device callbacks drop and recreate the player's device objects
 * around a reset.
 */
#include "app/CMovieTestScene.h"

#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/TheoraPlayer.h"

namespace {

constexpr float kMovieTestScenePercent = 100.0f;

} // namespace

CMovieTestScene::CMovieTestScene(IGameServices& services) : services_(services) {}

CMovieTestScene::~CMovieTestScene()
{
    ClosePlayer();
}

bool CMovieTestScene::Init()
{
    const GameSetting& setting = services_.GetSetting();
    player_ = std::make_unique<Kavra::Media::TheoraPlayer>();
    // The setting counts in percent, so a BGMVolume of 45 gives 0.45.
    player_->SetVolume(static_cast<float>(setting.BGMVolume) / kMovieTestScenePercent);
    const char* pack = setting.MovieQuality == 0 ? Kavra::Media::kMoviePackSmall : Kavra::Media::kMoviePackFull;
    if (player_->Open(services_.GetRenderDevice(), services_.GetAudioMixer(), pack, kMovieEntry))
        player_->Start(true);
    return true;
}

bool CMovieTestScene::Draw()
{
    Kavra::Media::TheoraPlayer* player = player_.get();
    if (auto* queue = services_.GetRenderQueue())
        queue->Add([player] { player->DrawFrame(); }, 0);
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
    // A player whose movie did not open is left alone.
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
