// screens: runs the real program headless with scripted keys and writes one screen as PNG.
//
//   screens title|settings|story|dungeon|floor|hud OUT.png
//   screens ui NAME OUT.png     one interface picture of docs/ui (UiScreens.h)
//   screens ui-list             the names of those pictures, a line each
//   screens kinds FLOOR OUT.png a floor of the showcase dungeon (1-10), its hall of kinds
//
// "floor" is drawn apart from the program's run: a generated floor with the real map, its
// drawing and the data file's banks, rendered off screen; "hud" is that floor under the
// head-up display and the message window. "story" and "dungeon" are the program's own run
// steered by key scripts (UiScreens.h) from the home floor into the sample dungeon: its first
// floor's prologue, and that floor in play, the leader walked a few steps.
// The run happens in a fresh temporary folder (settings, save slot, snapshots), with the
// data file beside this program; the settings are written first, so no first-run choice
// is made. One screen per process: the engine runs once per process.

#include "FloorScreen.h"
#include "UiScreens.h"

#include "app/GameSetting.h"
#include "app/HeadlessRun.h"
#include "dungeon/run/GameSceneKinds.h"
#include "items/ItemLibrary.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Keyboard keys of the default binds (indices of the engine's key table).
constexpr int kDown = 125;
constexpr int kConfirm = 43;

struct Screen {
    const char* name;
    std::uint64_t frames;
    /// (frame, key): the key is held during that frame and the next.
    std::vector<std::pair<std::uint64_t, int>> presses;
};

const Screen kScreens[] = {
    // Skip the opening movie, then the title animation: the menu over the looping movie.
    {"title", 150, {{20, kConfirm}, {40, kConfirm}}},
    // Then down to the settings row and open the settings window.
    {"settings", 170, {{20, kConfirm}, {40, kConfirm}, {100, kDown}, {120, kConfirm}}},
};

// The pictures from within a run, steered by key scripts as the interface pictures are: from
// the home floor a new game starts on through its gate into the sample dungeon.
const UiScreen kScriptedScreens[] = {
    // The first floor's prologue, a story scene, its message written out.
    {"story", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 story", 300},
    // The first floor in play, the leader walked up to the nearest character (an enemy).
    {"dungeon", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor wait:60 talk", 20},
};

tooloptions::OptionParser Parser(std::vector<std::string>& operands)
{
    tooloptions::OptionParser parser("screens",
                                     "Runs the real program headless and writes one screen as PNG:\n"
                                     "  screens title|settings|story|dungeon|floor|hud OUT.png\n"
                                     "  screens ui NAME OUT.png   one interface picture of docs/ui\n"
                                     "  screens ui-list           the names of those pictures, a line each\n"
                                     "  screens kinds FLOOR OUT.png  a floor of the showcase dungeon (1-10)");
    parser.Operands("SCREEN [NAME] [OUT.png]", [&](const std::string& operand) { operands.push_back(operand); });
    return parser;
}

int TakeUi(const std::string& name, const std::filesystem::path& out)
{
    for (const UiScreen& screen : UiScreens())
        if (name == screen.name)
            return TakeUiScreen(screen, std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat",
                                std::filesystem::absolute(out));
    std::fprintf(stderr, "screens: no interface picture is named %s (screens ui-list names them)\n", name.c_str());
    return 2;
}

/// The showcase dungeon and the frames a run of one of its floors is given before its
/// picture: the floor's fade-in ends and its kinds take their first turns.
constexpr std::int32_t kShowcaseDungeon = 10;
constexpr std::int32_t kShowcaseFloors = 10;
constexpr std::uint64_t kShowcaseFrames = 420;

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> operands;
    const tooloptions::OptionParser parser = Parser(operands);
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    const std::string kind = operands.empty() ? std::string() : operands[0];
    if (kind == "ui-list" && operands.size() == 1) {
        for (const UiScreen& screen : UiScreens())
            std::printf("%s\n", screen.name);
        return 0;
    }
    if (kind == "ui" && operands.size() == 3)
        return TakeUi(operands[1], operands[2]);
    std::optional<GameRunOptions::StartFloor> showcaseFloor;
    if (kind == "kinds" && operands.size() == 3) {
        const int floor = std::atoi(operands[1].c_str());
        if (floor < 1 || floor > kShowcaseFloors)
            return parser.Fail("the showcase's floors are 1 to 10");
        showcaseFloor = GameRunOptions::StartFloor{kShowcaseDungeon, floor - 1};
        operands.erase(operands.begin() + 1);
    }
    if (operands.size() != 2)
        return parser.Fail("a screen and an output file, or ui NAME OUT.png, or ui-list");
    for (const UiScreen& scripted : kScriptedScreens)
        if (kind == scripted.name)
            return TakeUiScreen(scripted, std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat",
                                std::filesystem::absolute(operands[1]));
    if (kind == "floor" || kind == "hud")
        return TakeFloorScreen(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat",
                               std::filesystem::absolute(operands[1]), kind == "hud");
    const Screen showcase{"kinds", kShowcaseFrames, {}};
    const Screen* screen = showcaseFloor ? &showcase : nullptr;
    for (const Screen& s : kScreens)
        if (kind == s.name)
            screen = &s;
    if (!screen)
        return parser.Fail("no screen is named " + kind);
    const std::filesystem::path out = std::filesystem::absolute(operands[1]);
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();

    std::string pattern = (std::filesystem::temp_directory_path() / "kavra-screens-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "screens: cannot make a temporary folder\n");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    std::filesystem::current_path(folder);

    HeadlessRunRequest request;
    request.options.settingsPath = (folder / "config.ini").string();
    request.options.dataFile = (exeDir / "morvandel4.dat").string();
    request.options.instanceName = "kavra-screens-" + std::to_string(::getpid());
    {
        GameSetting setting(request.options.settingsPath);
        setting.Load();
        setting.MovieQuality = 1;
        setting.Save();
    }
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.options.startFloor = showcaseFloor;
    request.options.fixedFrameSeconds = 1.0f / 60; // the same picture on every machine
    InstallItemLibrary(); // as the program's entry does: the run's items and their tables
    request.frames = screen->frames;
    request.keys.resize(screen->frames);
    for (const auto& [frame, key] : screen->presses)
        for (std::uint64_t f = frame; f < frame + 2 && f < screen->frames; ++f)
            request.keys[f].push_back(key);
    request.pngPath = out.string();

    const HeadlessRunResult result = RunHeadless(request);
    std::filesystem::current_path(exeDir);
    std::filesystem::remove_all(folder);
    if (result.exitCode != 0 || !result.pictureWritten) {
        std::fprintf(stderr, "screens: the run ended with %d and %s\n", result.exitCode,
                     result.pictureWritten ? "a picture" : "no picture");
        return 1;
    }
    return 0;
}
