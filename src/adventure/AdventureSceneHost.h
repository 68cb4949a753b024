#pragma once
// A story player with a script state of its own: the "AdvSys" table, the voice names and the
// common scenes of "adv_common.spk". Starts one scene at a time on a coroutine of its own and
// lets the coroutine go when the scene has ended. The dungeon plays its floors' scenes with it.

#include "adventure/AdventurePlayer.h"
#include "app/ScriptManager.h"

#include <memory>

class IGameServices;
namespace Kavra { class CTexCache; class CTexCacheContainer; }
namespace Kavra::FileArchiver { class KaArchiveManager; }

class AdventureSceneHost {
public:
    /// The sprite bank of the story windows' graphics; entry 0 is their atlas.
    static constexpr const char* kWindowBank = "adv_window.cat";

    /// Nothing opened yet (services not owned).
    explicit AdventureSceneHost(IGameServices& services);
    AdventureSceneHost(const AdventureSceneHost&) = delete;
    AdventureSceneHost& operator=(const AdventureSceneHost&) = delete;
    ~AdventureSceneHost();

    /// Opens the player on the data archive with the game's fonts, then the script state with
    /// the common scenes, and loads the window graphics in the background; false (and nothing
    /// held) when any part but the graphics fails (the windows then show their text alone).
    bool Open(Kavra::FileArchiver::KaArchiveManager& data);
    /// Starts the global scene function; false when closed, busy, or when the scene does not run.
    bool Start(const char* name, const std::vector<ScriptArgument>* arguments = nullptr);
    /// True while a scene runs (the player's state is 2 or more).
    bool IsRunning() const { return open_ && player_.GetState() >= AdvState::AfterYield; }
    /// One frame of the running scene; lets the coroutine go once the scene has ended.
    void Update(float dt);
    /// Draws the running scene.
    void Draw();
    void Close();
    AdventurePlayer& Player() { return player_; }

private:
    void ReleaseCoroutine();

    IGameServices& services_;
    ScriptManager scripts_;
    AdventurePlayer player_;
    CoroutineHandle* coroutine_ = nullptr;
    std::unique_ptr<Kavra::CTexCacheContainer> windowBank_;
    Kavra::CTexCache* windowAtlas_ = nullptr;
    bool open_ = false;
};
