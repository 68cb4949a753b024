#pragma once
// The quality settings chosen on the first run, when no settings file exists yet.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class GameSetting;

class FirstRunSettings {
public:
    /// Measures the processor clock in MHz; empty when the measurement cannot be made.
    using CpuSpeedProbe = std::function<std::optional<std::uint32_t>()>;

    /// Reads the settings; when the file did not exist, chooses the first-run settings,
    /// tells the player which choice was made (the message, and the values as the detail)
    /// and writes the file at once.
    static void LoadOrCreate(GameSetting& setting, const CpuSpeedProbe& probe,
                             const std::function<std::int32_t()>& screenWidth,
                             const std::function<void(const char* message, const std::string& detail)>& tellPlayer);
    /// Sets FrameSkip and the three quality switches from the processor speed and the
    /// screen width. True when the choice is the recommended one, false for the low one.
    static bool Choose(GameSetting& setting, const CpuSpeedProbe& probe, std::int32_t screenWidth);
    /// The message that tells the player which choice was made.
    static const char* Message(bool recommended);
    /// The chosen values as the settings file names them, in UTF-8: "config.ini: FrameSkip=0,
    /// FontTexType=1, ActorTexType=1, MovieQuality=1".
    static std::string Detail(const GameSetting& setting);
};
