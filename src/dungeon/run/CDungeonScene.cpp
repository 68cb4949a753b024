#include "dungeon/run/CDungeonScene.h"

#include "app/CGameManager.h"
#include "app/IGameServices.h"
#include "app/KaSceneController.h"
#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"
#include "engine/media/ScreenFade.h"
#include "dungeon/run/CDungeon.h"
#include "engine/input_system/KaVirtualKey.h"
#include "platform/HeapReturn.h"

#include <string>

CDungeonScene::CDungeonScene(IGameServices& services) : services_(services) {}

CDungeonScene::~CDungeonScene()
{
    ReleaseDungeon();
}

bool CDungeonScene::Init()
{
    // The dungeon before this one (the run just over, or the home floor) is gone: what it used
    // goes back to the system here, in the frame this scene's loading holds anyway.
    platform::ReturnFreedMemory();
    dungeon_ = std::make_unique<CDungeon>();
    services_.SetCurrentDungeon(dungeon_.get());
    bool ready = false;
    try {
        ready = dungeon_->Initialize(&services_);
    } catch (const ScriptStateFailure& failure) {
        ShowScriptStateFailure(failure);
    }
    if (!ready) {
        // A dungeon that cannot be set up (its description refused, its message shown) leaves
        // for the title: ending the scene would end the game's frames with the window open.
        LeaveForTitle();
        return true;
    }
    if (auto* keys = services_.GetVirtualKey())
        keys->Disable();
    services_.ResetFrameTimer();
    return true;
}

bool CDungeonScene::Update(float dt)
{
    if (!dungeon_)
        return true;
    try {
        dungeon_->Update(dt); // the run reports its ends through scene requests, not this result
    } catch (const ScriptStateFailure& failure) {
        ShowScriptStateFailure(failure);
        LeaveForTitle();
    }
    return true;
}

void CDungeonScene::ShowScriptStateFailure(const ScriptStateFailure& failure)
{
    const std::string message = std::string("a script failed outside any protected call: ") + failure.what();
    LuaReportError("script state", message.c_str());
    services_.ShowMessage(message.c_str());
}

void CDungeonScene::LeaveForTitle()
{
    ReleaseDungeon();
    services_.GetScreenFade().FadeOut(0, 0, 0, 0);
    if (auto* scenes = services_.GetSceneController())
        scenes->RequestScene(CGameManager::kTitleScene);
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
