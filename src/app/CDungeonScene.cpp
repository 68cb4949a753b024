/*
 * Owns one dungeon run from Init to Exit and passes the frame and device calls on to it. The run's
 * pointer is kept both here and in the game manager, and ReleaseDungeon clears both. Update and
 * Draw use it unchecked, so Init must come first.
 */
#include "app/CDungeonScene.h"

#include "app/CDungeon.h"
#include "app/CGameManager.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/system/singleton.h"

CDungeonScene::CDungeonScene() : gameManager_(Kavra::System::singleton<CGameManager>::GetInstance()) {}

CDungeonScene::~CDungeonScene()
{
    ReleaseDungeon();
}

bool CDungeonScene::Init()
{
    dungeon_ = new CDungeon;
    // Recorded before Initialize because ReleaseDungeon deletes through the manager's pointer; a
    // run that failed to initialise is freed that way too.
    gameManager_->SetCurrentDungeon(dungeon_);
    if (!dungeon_->Initialize(gameManager_))
        return false;
    if (auto* keys = gameManager_->GetVirtualKey())
        keys->Disable();
    gameManager_->GetFPSTimer().Reset();
    return true;
}

bool CDungeonScene::Update(float dt)
{
    dungeon_->Update(dt); // the run reports its ends through scene requests, not this result
    return true;
}

bool CDungeonScene::Draw()
{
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
    dungeon_ = nullptr;
    delete gameManager_->GetCurrentDungeon();
    gameManager_->SetCurrentDungeon(nullptr);
}
