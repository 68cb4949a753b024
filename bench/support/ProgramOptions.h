#pragma once
// The options of the real program a benchmark runs headless: its settings and instance lock in
// the benchmark's folder, the build's data file, a fixed processor speed and screen width.

#include "app/GameRunOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace bench {

/// The options of a run of the program from `folder`, with the data file of the build beside
/// this benchmark program.
inline GameRunOptions ProgramOptions(const std::filesystem::path& folder)
{
    GameRunOptions options;
    options.settingsPath = (folder / "config.ini").string();
    options.dataFile = (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "morvandel4.dat").string();
    options.instanceName = "kavra-bench-" + std::to_string(::getpid());
    options.cpuSpeedProbe = [] { return std::optional<std::uint32_t>(3000); };
    options.screenWidth = [] { return 1920; };
    return options;
}

} // namespace bench
