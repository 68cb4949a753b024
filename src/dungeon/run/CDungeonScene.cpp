#include "dungeon/run/CDungeonScene.h"

#include "app/CGameManager.h"
#include "app/IGameServices.h"
#include "app/KaSceneController.h"
#include "engine/media/ScreenFade.h"
#include "dungeon/run/CDungeon.h"
#include "engine/input_system/KaVirtualKey.h"

CDungeonScene::CDungeonScene(IGameServices& services) : services_(services) {}

CDungeonScene::~CDungeonScene()
{
    ReleaseDungeon();
}

bool CDungeonScene::Init()
{
    dungeon_ = std::make_unique<CDungeon>();
    services_.SetCurrentDungeon(dungeon_.get());
    if (!dungeon_->Initialize(&services_)) {
        // A dungeon that cannot be set up (its description refused, its message shown) leaves
        // for the title: ending the scene would end the game's frames with the window open.
        ReleaseDungeon();
        services_.GetScreenFade().FadeOut(0, 0, 0, 0);
        if (auto* scenes = services_.GetSceneController())
            scenes->RequestScene(CGameManager::kTitleScene);
        return true;
    }
    if (auto* keys = services_.GetVirtualKey())
        keys->Disable();
    services_.ResetFrameTimer();
    return true;
}

bool CDungeonScene::Update(float dt)
{
    if (dungeon_)
        dungeon_->Update(dt); // the run reports its ends through scene requests, not this result
    return true;
}

bool CDungeonScene::Draw()
{
    if (dungeon_)
        dungeon_->Draw();
    return true;
}

bool CDungeonScene::Exit()
{
    ReleaseDungeon();
    return true;
}

void CDungeonScene::OnLostDevice()
{
    if (dungeon_)
        dungeon_->OnLostDevice();
}

void CDungeonScene::OnResetDevice()
{
    if (dungeon_)
        dungeon_->OnResetDevice();
}

void CDungeonScene::ReleaseDungeon()
{
    if (!dungeon_)
        return;
    dungeon_->Release();
    // The game forgets the run before it goes, so nothing reaches a freed dungeon.
    if (services_.GetCurrentDungeon() == dungeon_.get())
        services_.SetCurrentDungeon(nullptr);
    dungeon_.reset();
}
