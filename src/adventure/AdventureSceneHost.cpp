/*
 * Runs story scenes one at a time by tying a player, a script state and a coroutine together. Open
 * builds them in a fixed order, Start gives the player a new coroutine, and Update steps the scene
 * and drops the coroutine once the player is no longer running. Close takes everything down in
 * turn, and open_ keeps the other calls idle outside that span.
 */
#include "adventure/AdventureSceneHost.h"

#include "app/IGameServices.h"
#include "engine/media/CTexCacheContainer.h"

AdventureSceneHost::AdventureSceneHost(IGameServices& services) : services_(services), player_(services) {}

AdventureSceneHost::~AdventureSceneHost()
{
    Close();
}

bool AdventureSceneHost::Open(Kavra::FileArchiver::KaArchiveManager& data)
{
    if (open_)
        return true;
    // The player adds its command before the state is made, so "AdvSys" is registered with it.
    if (!player_.Open(scripts_, data, services_.GetFonts()))
        return false;
    // Both are closed by hand here, since Close() does nothing while open_ is still false.
    if (!scripts_.Init() || !scripts_.LoadCommonScripts()) {
        player_.Close();
        scripts_.Close();
        return false;
    }
    AdventurePlayer::RegisterVoiceEnum(scripts_.GetState());
    windowBank_ = std::make_unique<Kavra::CTexCacheContainer>(kWindowBank, false);
    windowAtlas_ = windowBank_->Acquire(0, true);
    player_.SetWindowTextures(windowAtlas_);
    player_.Log().SetDefaultPitch(AdventurePlayer::kLogPitch);
    open_ = true;
    return true;
}

bool AdventureSceneHost::Start(const char* name, const std::vector<ScriptArgument>* arguments)
{
    if (!open_ || IsRunning())
        return false;
    coroutine_ = scripts_.CreateCoroutine();
    if (player_.StartScript(arguments, coroutine_, name))
        return true;
    // The scene did not start, so its coroutine goes back at once.
    ReleaseCoroutine();
    return false;
}

void AdventureSceneHost::Update(float dt)
{
    if (!IsRunning())
        return;
    player_.Update(dt);
    // Asked a second time because the player's update may have just ended the scene.
    if (!IsRunning())
        ReleaseCoroutine();
}

void AdventureSceneHost::Draw()
{
    if (IsRunning())
        player_.Draw();
}

void AdventureSceneHost::ReleaseCoroutine()
{
    scripts_.ReleaseCoroutine(coroutine_);
    coroutine_ = nullptr;
}

void AdventureSceneHost::Close()
{
    if (!open_)
        return;
    player_.Close();
    // The coroutine is handed back through scripts_, so this comes before the script state closes.
    ReleaseCoroutine();
    scripts_.Close();
    if (windowAtlas_)
        windowBank_->Release(0);
    windowAtlas_ = nullptr;
    windowBank_.reset();
    open_ = false;
}
