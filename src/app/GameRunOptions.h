#pragma once
// How one run of the program is set up. The program itself uses the defaults; tests and
// benchmarks change them to run the real program headless, in a folder of their own.

#include "app/IKavraSceneFactory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CGameManager;

struct GameRunOptions {
    /// Called on the game thread at the end of every frame; `drawn` says whether the frame
    /// was drawn and presented. The GL context is current.
    using FrameHook = std::function<void(CGameManager& game, std::uint64_t frame, bool drawn)>;

    std::string settingsPath = "./config.ini";
    std::string dataFile = "morvandel4.dat";
    /// The single-instance name; empty: the title.
    std::string instanceName;
    /// Replaces the game's scene factory.
    std::shared_ptr<Kavra::SceneController::IKavraSceneFactory> sceneFactory;
    FrameHook frameHook;
    /// First-run probes; empty: measure the machine.
    std::function<std::optional<std::uint32_t>()> cpuSpeedProbe;
    std::function<std::int32_t()> screenWidth;
    /// Pause between two tries of a device reset.
    std::uint32_t resetRetryDelayMs = 250;
    /// Replaces a whole device-reset try (true: the device was reset).
    std::function<bool()> resetTry;
};
