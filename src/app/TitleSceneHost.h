#pragma once
// What the title scene takes from the running game: the game's services, the title-menu flag
// the party carry-over keeps, and the sound, movie and scene requests it makes. The game's host
// (GameTitleSceneHost) serves them all from the services; tests may record the requests.

#include <cstdint>
#include <memory>

class IGameServices;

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

    /// The game's services: input, fade, drawing, fonts, progress, settings, the save slot and
    /// the window.
    virtual IGameServices& Services() = 0;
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

    /// Asks for the scene after the title.
    virtual void RequestScene(std::int32_t scene) = 0;

    // Pictures.
    /// Opens entry `entry` of the movie pack named by `pack` at the volume (0..1); the result
    /// is never null (a movie that did not open never plays).
    virtual std::unique_ptr<TitleMovie> OpenMovie(const char* pack, std::uint32_t entry, float volume) = 0;
};
