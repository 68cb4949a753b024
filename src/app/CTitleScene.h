#pragma once
// Scene 1, the first scene of the game and the one it comes back to: the opening movie, then
// the title animation with the title call, then the menu over a looping movie. The menu starts
// a new game or continues the saved one, opens the pocketbook or a settings window drawn on
// the title screen, or quits. It reaches the game through its host's services, and its sounds,
// movies and scene requests through the host itself.

#include "app/KaSceneBase.h"
#include "app/TitleSceneHost.h"

#include <cstdint>
#include <memory>
#include <vector>

class IGameServices;

namespace Kavra {
class CTexCache;
class CTexCacheContainer;
} // namespace Kavra
namespace Kavra::InputSystem {
class KaVirtualKey;
}

class CTitleScene : public Kavra::SceneController::KaSceneBase {
public:
    enum Choice : std::int16_t { kNewGame = 0, kContinue = 1, kPocketbook = 2, kSettings = 3, kQuit = 4 };
    enum State : std::int16_t { kOpeningMovie = 1, kTitleAndMenu = 2 };
    enum SubState : std::uint32_t {
        kEnter = 0,
        kTitleAnimation = 1,
        kMenu = 2,
        kSettingsWindow = 3,
        kStartingGame = 4,
        kToPocketbook = 5,
        kQuitting = 6
    };
    enum SettingsRow : std::int32_t {
        kScreenModeRow = 0,
        kFrameRateRow = 1,
        kTextureRow = 2,
        kMovieRow = 3,
        kBGMRow = 4,
        kSERow = 5,
        kVoiceRow = 6,
        kSettingsRowCount = 7
    };
    struct MenuItem {
        std::int16_t choice;
        std::int16_t sprite;
        float y;
    };

    static constexpr char kTitleBank[] = "title.cat";
    static constexpr std::int32_t kRouteSixClear = 17; // the progress flag route_06_clear

    /// The host must outlive the scene.
    explicit CTitleScene(TitleSceneHost& host);
    /// The scene that owns its host.
    explicit CTitleScene(std::unique_ptr<TitleSceneHost> host);
    /// Closes what Exit has not.
    ~CTitleScene() override;

    /// Opens the bank and the movies, checks the save, builds the menu and starts either the
    /// opening movie or, coming back to the title, the menu. Always true.
    bool Init() override;
    bool Update(float dt) override;
    bool Draw() override;
    bool Exit() override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    std::int16_t GetState() const { return state_; }
    std::uint32_t GetSubState() const { return subState_; }
    std::int32_t GetCursor() const { return cursor_; }
    bool IsSaveAvailable() const { return saveAvailable_ != 0; }
    const std::vector<MenuItem>& GetMenu() const { return menu_; }
    float GetMenuAlpha() const { return menuAlpha_; }

private:
    const Kavra::InputSystem::KaVirtualKey& Keys() const;
    /// Answers the next state, or -1 to stay.
    std::int32_t UpdateOpeningMovie();
    std::int32_t UpdateTitleAndMenu(float dt);
    void UpdateTitleAnimation(float dt);
    void UpdateMenu();
    void UpdateSettings();
    void UpdateSettingsRow();
    void ChangeVolume(std::int32_t row, std::int32_t step);
    void UpdateStartingGame();
    bool FadeFinished();

    bool CheckSave();
    void OpenMovies();
    void CloseMovies();
    void BuildMenu();
    void StartGame();
    void PlayTitleCall();
    void PlaySettingsComment();
    bool RouteSixCleared();

    void DrawMenu(float alpha);
    void DrawSettingsWindow();
    void DrawOptionTexts(const float* drawerColor);
    void DrawVolumeRow(float y, std::int32_t volume, const float* drawerColor);
    void DrawSprite(std::int32_t sprite, float x, float y, float scaleY = 1.0f);
    void DrawSource(float x, float y, float left, float top, float right, float bottom, float scaleY = 1.0f);
    void QueueMovie(TitleMovie* movie);
    void QueueMenuPicture();

    std::unique_ptr<TitleSceneHost> ownedHost_; // before host_, which may refer to it
    TitleSceneHost& host_;
    IGameServices& services_;
    std::int16_t state_ = 0;
    std::uint32_t subState_ = kEnter;
    std::int32_t cursor_ = 0;
    std::unique_ptr<TitleMovie> opening_;   // A
    std::unique_ptr<TitleMovie> animation_; // B
    std::unique_ptr<TitleMovie> loop_;      // C
    std::unique_ptr<Kavra::CTexCacheContainer> bank_;
    Kavra::CTexCache* entries_[2] = {nullptr, nullptr};
    bool createdPool_ = false;
    std::uint8_t saveAvailable_ = 0;
    std::int32_t sampleVoice_ = -1;
    std::int32_t commentVoice_ = -1;
    std::int32_t titleCallVoice_ = -1;
    float titleTimer_ = 0;
    float menuAlpha_ = 0;
    float titleCallTimer_ = 0;
    std::uint8_t titleCallPlayed_ = 0;
    bool sceneRequested_ = false;
    std::vector<MenuItem> menu_;
};
