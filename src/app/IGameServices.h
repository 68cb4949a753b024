#pragma once
// What the running game offers every scene and every part of the game above this library:
// the game's generator, input, sound, drawing and fonts, progress, settings, the save slot,
// timing, scene requests and the few requests that reach the window. The game manager implements it for the program; the test frame pump implements
// it with doubles. Code above the application frame receives it and reaches nothing else.

#include <cstdint>

class IDungeonRun;
class GameProgressData;
class GameSetting;
class SoundManager;

namespace Kavra {
class KaRenderQueue;
struct ScreenFade;
} // namespace Kavra
namespace Kavra::FontLib {
class CBmpFont;
}
namespace Kavra::Graphics {
class IKavraRenderer;
class IKavraSpriteDraw;
} // namespace Kavra::Graphics
namespace Kavra::InputSystem {
class KaVirtualKey;
}
namespace Kavra::Random {
class IKavraRandomGenerator;
}
namespace Kavra::SceneController {
class KaSceneController;
}
namespace platform::gl {
class RenderDevice;
}
namespace platform {
class AudioMixer;
}

class IGameServices {
public:
    virtual ~IGameServices() = default;

    /// The game's generator: every random draw of the game comes from it. Seeded from the
    /// run's seed, or from the clock when the run gives none.
    virtual Kavra::Random::IKavraRandomGenerator& GetRandom() = 0;
    /// The game buttons; null before input is made.
    virtual Kavra::InputSystem::KaVirtualKey* GetVirtualKey() const = 0;
    /// Music, effects and voices; null before sound is made.
    virtual SoundManager* GetSoundManager() const = 0;
    /// The mixer that movies and streams play into; null when sound is silent.
    virtual platform::AudioMixer* GetAudioMixer() const = 0;
    /// Where scenes queue this frame's drawing; null before graphics are made.
    virtual Kavra::KaRenderQueue* GetRenderQueue() const = 0;
    /// The sprite drawer the queued drawing uses; null without graphics.
    virtual Kavra::Graphics::IKavraSpriteDraw* GetSpriteDraw() const = 0;
    /// The renderer whose texture manager makes the sprite banks' textures; null without one.
    virtual Kavra::Graphics::IKavraRenderer* GetRenderer() const = 0;
    /// The render device for objects that draw on it directly (movies); null without GL.
    virtual platform::gl::RenderDevice* GetRenderDevice() const = 0;
    virtual Kavra::ScreenFade& GetScreenFade() = 0;
    /// The game's three bitmap fonts in order; null before they are loaded or without them.
    virtual Kavra::FontLib::CBmpFont* GetFonts() { return nullptr; }
    /// The progress record; null outside a run of the game.
    virtual GameProgressData* GetProgressData() const = 0;
    virtual GameSetting& GetSetting() = 0;
    /// Seconds of the frame being run.
    virtual float GetFrameTime() const = 0;
    /// Frames run before this one.
    virtual std::uint64_t GetFrameNumber() const = 0;
    /// Scene requests and the scene stack.
    virtual Kavra::SceneController::KaSceneController* GetSceneController() const = 0;
    /// Loading time is not lateness: the next frame counts from now.
    virtual void ResetFrameTimer() = 0;
    /// Asks the window for a device reset (after the full-screen setting changed); nothing
    /// where there is no window.
    virtual void RequestDeviceReset() {}
    /// The dungeon run the dungeon scene drives; null outside one. Not owned.
    virtual IDungeonRun* GetCurrentDungeon() const = 0;
    virtual void SetCurrentDungeon(IDungeonRun* dungeon) = 0;

    /// Puts the settings of one kind into effect: 0 the fonts, 1 the volumes, 2 the key binds,
    /// -1 all three; false for another kind or when one failed.
    virtual bool ApplySetting(std::int32_t kind) = 0;

    // The save slot.
    /// True when the slot holds a save.
    virtual bool SaveFileExists() = 0;
    /// Loads the save into the progress record; false when it cannot be loaded (the record is
    /// then unchanged).
    virtual bool LoadGame() = 0;
    /// Takes a save that failed to load out of the slot, kept aside rather than destroyed.
    virtual void DiscardSaveFile() = 0;

    // The window.
    /// A message box with an OK button, captioned with the game's title.
    virtual void ShowMessage(const char* text) = 0;
    /// A message box with Yes and No; true for Yes.
    virtual bool AskYesNo(const char* text) = 0;
    /// Asks the window to close, which ends the program.
    virtual void RequestClose() = 0;
    /// While taken, the keyboard's Escape is the game's (a key capture leaves on it) and the
    /// window does not close on it; nothing where there is no window.
    virtual void SetEscapeTaken(bool) {}
};
