#pragma once
// Scene 2: drives exactly one dungeon run, which it also records as the game manager's
// current dungeon.

#include "app/KaSceneBase.h"

class CDungeon;
class CGameManager;

class CDungeonScene : public Kavra::SceneController::KaSceneBase {
public:
    /// Takes the game manager from its singleton.
    CDungeonScene();
    /// Releases and deletes the dungeon when Exit has not.
    ~CDungeonScene() override;

    /// Makes and initialises the dungeon; then disables the virtual keys until every key is
    /// up (the key that chose the dungeon does not act in it) and resets the frame timer (the
    /// loading time is no lateness). False when the dungeon cannot be built.
    bool Init() override;
    bool Update(float dt) override;
    bool Draw() override;
    bool Exit() override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    CDungeon* GetDungeon() const { return dungeon_; }

private:
    void ReleaseDungeon();

    CGameManager* gameManager_;
    CDungeon* dungeon_ = nullptr;
};
