#pragma once
// Scene 2: drives exactly one dungeon run, which it owns and records as the game's current
// dungeon while it lives.

#include "app/KaSceneBase.h"

#include <memory>

class CDungeon;
class ScriptStateFailure;
class IGameServices;

class CDungeonScene : public Kavra::SceneController::KaSceneBase {
public:
    explicit CDungeonScene(IGameServices& services);
    /// Releases the dungeon when Exit has not.
    ~CDungeonScene() override;

    /// Makes and initialises the dungeon; then disables the virtual keys until every key is
    /// up (the key that chose the dungeon does not act in it) and resets the frame timer (the
    /// loading time is no lateness). A dungeon that cannot be built is released and the title
    /// requested; the scene then does nothing until it goes.
    bool Init() override;
    /// Runs the dungeon's frame. A script state that fails outside any protected call cannot be
    /// trusted further: the run is released, the failure shown and the title requested.
    bool Update(float dt) override;
    bool Draw() override;
    bool Exit() override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    CDungeon* GetDungeon() const { return dungeon_.get(); }

private:
    void ReleaseDungeon();
    /// Releases the dungeon and requests the title.
    void LeaveForTitle();
    /// Says on stderr and on screen that a script state failed outside any protected call.
    void ShowScriptStateFailure(const ScriptStateFailure& failure);

    IGameServices& services_;
    std::unique_ptr<CDungeon> dungeon_;
};
