#pragma once
// Everything the title scene takes from the running game, in one place: the game's services
// it reads and changes, and the few actions that reach the window, the save slot, the sound
// manager and the scene stack. The game's host (GameTitleSceneHost) serves them from the
// game's services; tests may record them instead.

#include <cstdint>
#include <memory>

class GameProgressData;
class GameSetting;

namespace Kavra {
class KaRenderQueue;
struct ScreenFade;
} // namespace Kavra
namespace Kavra::FontLib {
class CBmpFont;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}
namespace Kavra::InputSystem {
class KaVirtualKey;
}

/// One of the title's movies, opened on the movie pack entry it shows.
class TitleMovie {
public:
    virtual ~TitleMovie() = default;
    /// Starts playing, looping or once; false when the movie did not open.
    virtual bool Start(bool loop) = 0;
    /// Asks the movie to stop; it stops playing soon after.
    virtual void RequestStop() = 0;
    /// False once the movie has ended, before Start and when it did not open.
    virtual bool IsPlaying() const = 0;
    /// Draws the latest frame over the screen; nothing before the first frame.
    virtual void DrawFrame() = 0;
    /// Device loss and reset.
    virtual void ReleaseDeviceObjects() = 0;
    virtual void CreateDeviceObjects() = 0;
};

class TitleSceneHost {
public:
    /// The scenes the title leads to.
    static constexpr std::int32_t kDungeonScene = 2;
    static constexpr std::int32_t kPocketbookScene = 6;
    /// ApplySetting kinds.
    static constexpr std::int32_t kApplyFonts = 0;
    static constexpr std::int32_t kApplyVolumes = 1;

    virtual ~TitleSceneHost() = default;

    // The game's services.
    virtual Kavra::InputSystem::KaVirtualKey& Keys() = 0;
    virtual Kavra::ScreenFade& Fade() = 0;
    virtual Kavra::KaRenderQueue& RenderQueue() = 0;
    virtual GameProgressData& Progress() = 0;
    virtual GameSetting& Setting() = 0;
    /// The game generator's next value.
    virtual std::uint32_t NextRandom() = 0;
    /// The sprite drawer; null draws nothing.
    virtual Kavra::Graphics::IKavraSpriteDraw* SpriteDrawer() = 0;
    /// The game's first font; null draws no text.
    virtual Kavra::FontLib::CBmpFont* Font() = 0;
    /// The party carry-over's title-menu flag: set when the game comes back to the title.
    virtual std::uint8_t& TitleMenuFlag() = 0;

    // Sound (the sound manager's operations).
    virtual void PlayBGM(std::int32_t id, float fadeIn) = 0;
    virtual void StopBGM(float fadeOut) = 0;
    /// The handle of the new sound, or -1.
    virtual std::int32_t PlaySE(std::int32_t id) = 0;
    virtual std::int32_t PlayVoice(std::int32_t id) = 0;
    /// Stops the voice with the handle; nothing for -1.
    virtual void StopVoice(std::int32_t handle) = 0;
    /// The game manager's ApplySetting of that kind.
    virtual void ApplySetting(std::int32_t kind) = 0;

    // The save slot.
    virtual bool SaveFileExists() = 0;
    /// Loads the save into the progress record; false when it cannot be loaded.
    virtual bool LoadGame() = 0;
    /// Takes a save that failed to load out of the slot (kept aside, not destroyed).
    virtual void DiscardSaveFile() = 0;

    // The window and the scene stack.
    /// A message box with an OK button, captioned with the game's title.
    virtual void ShowMessage(const char* text) = 0;
    /// A message box with Yes and No; true for Yes.
    virtual bool AskYesNo(const char* text) = 0;
    /// Asks the application for a device reset (screen mode changed).
    virtual void RequestDeviceReset() = 0;
    /// Closes the main window, which ends the program.
    virtual void CloseWindow() = 0;
    virtual void RequestScene(std::int32_t scene) = 0;

    // Pictures.
    /// Opens entry `entry` of the movie pack named by `pack` at the volume (0..1); the result
    /// is never null (a movie that did not open never plays).
    virtual std::unique_ptr<TitleMovie> OpenMovie(const char* pack, std::uint32_t entry, float volume) = 0;
};
