#pragma once
// How one run of the program is set up. The program itself uses the defaults; tests and
// benchmarks change them to run the real program headless, in a folder of their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CGameManager;
class CSceneFactory;

struct GameRunOptions {
    /// Called on the game thread at the end of every frame; `drawn` says whether the frame
    /// was drawn and presented. The GL context is current.
    using FrameHook = std::function<void(CGameManager& game, std::uint64_t frame, bool drawn)>;

    std::string settingsPath = "./config.ini";
    std::string dataFile = "morvandel4.dat";
    /// The single-instance name; empty: the title.
    std::string instanceName;
    /// Adds or replaces scene kinds in the game's scene factory: the program registers the
    /// game's own kinds here, tests their probes.
    std::function<void(CSceneFactory& factory)> sceneKinds;
    /// The game generator's seed; empty: the clock at start-up.
    std::optional<std::uint32_t> seed;
    /// A floor to start a fresh run on, skipping the title (tests and showcase runs).
    struct StartFloor {
        std::int32_t dungeon = 0;
        std::int32_t floor = 0; // the floor's index in its dungeon, from 0
    };
    /// Empty: the title scene comes first.
    std::optional<StartFloor> startFloor;
    /// Above 0: every frame advances the game by this many seconds and the loop runs at once,
    /// without waiting for the clock (headless runs that must repeat exactly and quickly).
    float fixedFrameSeconds = 0;
    /// Above 1: only one frame in this many is drawn (headless runs that need few pictures;
    /// the software renderer is far slower than the game).
    std::uint32_t drawEvery = 1;
    FrameHook frameHook;
    /// First-run probes; empty: measure the machine.
    std::function<std::optional<std::uint32_t>()> cpuSpeedProbe;
    std::function<std::int32_t()> screenWidth;
    /// Pause between two tries of a device reset.
    std::uint32_t resetRetryDelayMs = 250;
    /// Replaces a whole device-reset try (true: the device was reset).
    std::function<bool()> resetTry;
};
