#pragma once
// Scene 5: plays movie 1 of the movie pack in a loop, for checking the movie player.

#include "app/KaSceneBase.h"

#include <memory>

class IGameServices;

namespace Kavra::Media {
class TheoraPlayer;
}

class CMovieTestScene : public Kavra::SceneController::KaSceneBase {
public:
    static constexpr std::uint32_t kMovieEntry = 1;

    explicit CMovieTestScene(IGameServices& services);
    /// Closes the movie when Exit has not.
    ~CMovieTestScene() override;

    /// Opens the movie of the pack the MovieQuality setting chooses, at the music volume, and
    /// starts it looping. True whatever the player reports: the scene then shows nothing.
    bool Init() override;
    /// Queues the latest movie frame.
    bool Draw() override;
    bool Exit() override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    Kavra::Media::TheoraPlayer* GetPlayer() const { return player_.get(); }

private:
    void ClosePlayer();

    IGameServices& services_;
    std::unique_ptr<Kavra::Media::TheoraPlayer> player_;
};
