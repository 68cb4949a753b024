// screens: runs the real program headless with scripted keys and writes one screen as PNG.
//
//   screens title|settings|story|dungeon OUT.png
//   screens card-partner OUT.png  a partner's card declared on the showcase's card floor
//   screens ui NAME OUT.png     one interface picture of docs/ui (UiScreens.h)
//   screens ui-list             the names of those pictures, a line each
//   screens kinds FLOOR OUT.png a floor of the showcase dungeon (1-10), its hall of kinds
//   screens start DUNGEON FLOOR SEED OUT.png  a fresh run of the dungeon (0-12) on its floor
//                               (from 1) with the game's generator seeded: a boss hall, say;
//                               --rest FRAME (again for more) passes the leader's turn in place
//                               at that frame, so that the floor's enemies act, and --frames N
//                               takes the picture of frame N (420 by default)
//   screens check NAME [OUT.png] runs to the picture of title, settings, story, story-settings,
//                               dungeon or an interface picture and checks the texts drawn in it,
//                               the labels drawn as pictures among them (captions, key icons, tab
//                               names, the banner's plates), on the screen: none may leave the
//                               screen or overlap another, no picture may touch a text beside it,
//                               and no text (a fight line) may name a character kind by its
//                               identifier (exit 1 and each fault a line in UTF-8 otherwise);
//                               without OUT.png the frames are laid out but no pixel is drawn
//
// "story" and "dungeon" are the program's own run steered by key scripts (UiScreens.h) from
// the home floor into the sample dungeon: its first floor's prologue, and that floor in play,
// the leader walked a few steps.
// The run happens in a fresh temporary folder (settings, save slot, snapshots), with the
// data file beside this program; the settings are written first, so no first-run choice
// is made. One screen per process: the engine runs once per process.

#include "UiScreens.h"

#include "app/GameSetting.h"
#include "app/CGameManager.h"
#include "app/HeadlessRun.h"
#include "dungeon/run/GameSceneKinds.h"
#include "engine/media/TextBoxLog.h"
#include "game/ScriptEnumTable.h"
#include "items/ItemLibrary.h"
#include "options/OptionParser.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Keyboard keys of the default binds (indices of the engine's key table).
constexpr int kDown = 125;
constexpr int kConfirm = 43;
constexpr int kCancel = 29; // with the confirm key: the leader passes the turn in place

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
    // The settings over that prologue, opened with their button: the volumes and switches, and
    // the overlay's own button guide along the foot.
    {"story-settings", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 story wait:120 b4 wait:60", 10},
    // The first floor in play, the leader walked up to the nearest character (an enemy).
    {"dungeon", "goto:14,12 goto:14,13 confirm wait:30 confirm wait:30 floor wait:60 talk", 20},
    // A partner's card declared: on the showcase's card floor of Reimu and Riduzi the leader
    // picks up the nearest card lying by the start, Riduzi's laser, and declares it from the
    // item screen; the picture is the laser fired after the cut-in, the ring of walls on the
    // minimap about to open where it passes.
    {"card-partner", "item hold:menu wait:20 up release:menu wait:40 confirm wait:20 confirm", 230,
     GameRunOptions::StartFloor{10, 13}},
};

/// What the options of "start" ask: the frames at which the leader rests, the picture's frame.
struct StartSteps {
    std::vector<std::uint64_t> rests;
    std::optional<std::uint64_t> frames;
};

tooloptions::OptionParser Parser(std::vector<std::string>& operands, StartSteps& steps)
{
    tooloptions::OptionParser parser("screens",
                                     "Runs the real program headless and writes one screen as PNG:\n"
                                     "  screens title|settings|story|dungeon OUT.png\n"
                                     "  screens card-partner OUT.png  a partner's card declared\n"
                                     "  screens ui NAME OUT.png   one interface picture of docs/ui\n"
                                     "  screens ui-list           the names of those pictures, a line each\n"
                                     "  screens kinds FLOOR OUT.png  a floor of the showcase dungeon (1-10)\n"
                                     "  screens start DUNGEON FLOOR SEED OUT.png  a fresh run on a floor (from 1) of a\n"
                                     "                            dungeon (0-12), the game's generator seeded\n"
                                     "  screens check NAME [OUT.png]  checks the texts of a picture (and keeps it): on the screen,\n"
                                     "                            none overlapping");
    parser.Operands("SCREEN [NAME] [OUT.png]", [&](const std::string& operand) { operands.push_back(operand); });
    parser.Integer("--rest", "FRAME", "start: the leader passes its turn in place at that frame (again for more turns)",
                   0, 100000, [&](long long frame) { steps.rests.push_back(static_cast<std::uint64_t>(frame)); });
    parser.Integer("--frames", "N", "start: the frame whose picture is taken (420 by default)", 1, 100000,
                   [&](long long frames) { steps.frames = static_cast<std::uint64_t>(frames); });
    return parser;
}

std::filesystem::path DataFile() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat"; }

int TakeUi(const std::string& name, const std::filesystem::path& out, std::vector<Kavra::FontLib::DrawnTextBox>* texts = nullptr)
{
    for (const UiScreen& screen : UiScreens())
        if (name == screen.name)
            return TakeUiScreen(screen, DataFile(), out.empty() ? out : std::filesystem::absolute(out), texts);
    std::fprintf(stderr, "screens: no interface picture is named %s (screens ui-list names them)\n", name.c_str());
    return 2;
}

/// The showcase dungeon and the frames a run of one of its floors is given before its
/// picture: the floor's fade-in ends and its kinds take their first turns.
constexpr std::int32_t kShowcaseDungeon = 10;
constexpr std::int32_t kShowcaseFloors = 10;
constexpr std::uint64_t kShowcaseFrames = 420;
/// The program's logical screen.
constexpr float kScreenWidth = 1280, kScreenHeight = 720;

// Runs the program with a screen's key presses and writes its last frame; with `texts`, the
// boxes of the texts drawn in that frame are put there.
int TakeKeyedScreen(const Screen& screen, std::optional<GameRunOptions::StartFloor> startFloor,
                    const std::filesystem::path& out, std::vector<Kavra::FontLib::DrawnTextBox>* texts = nullptr,
                    std::optional<std::uint32_t> seed = std::nullopt)
{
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
    request.options.dataFile = DataFile().string();
    request.options.instanceName = "kavra-screens-" + std::to_string(::getpid());
    {
        GameSetting setting(request.options.settingsPath);
        setting.Load();
        setting.MovieQuality = 1;
        setting.Save();
    }
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.options.startFloor = startFloor;
    request.options.seed = seed;
    request.options.fixedFrameSeconds = 1.0f / 60; // the same picture on every machine
    InstallItemLibrary(); // as the program's entry does: the run's items and their tables
    request.frames = screen.frames;
    request.keys.resize(screen.frames);
    for (const auto& [frame, key] : screen.presses)
        for (std::uint64_t f = frame; f < frame + 2 && f < screen.frames; ++f)
            request.keys[f].push_back(key);
    request.pngPath = out.string();
    // The picture is the last frame drawn: the texts of each drawn frame replace the last's.
    Kavra::FontLib::TextBoxLog textLog;
    const bool textsAlone = texts && out.empty();
    if (texts) {
        Kavra::FontLib::TextBoxLog::Install(&textLog);
        request.frameHook = [&](CGameManager& game, std::uint64_t, bool drawn) {
            if (textsAlone)
                SkipPixels(game);
            std::vector<Kavra::FontLib::DrawnTextBox> drawnTexts = textLog.Take();
            if (drawn)
                *texts = std::move(drawnTexts);
        };
    }

    const HeadlessRunResult result = RunHeadless(request);
    Kavra::FontLib::TextBoxLog::Install(nullptr);
    std::filesystem::current_path(exeDir);
    std::filesystem::remove_all(folder);
    if (result.exitCode != 0 || (!textsAlone && !result.pictureWritten)) {
        std::fprintf(stderr, "screens: the run ended with %d and %s\n", result.exitCode,
                     result.pictureWritten ? "a picture" : "no picture");
        return 1;
    }
    return 0;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The words of Latin letters in a Shift-JIS text (the second byte of a wide character is no
// letter, whatever its value).
std::vector<std::string> LatinWords(const std::string& text)
{
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool wide = platform::IsCp932LeadByte(static_cast<unsigned char>(text[i]));
        if (!wide && IsLetter(text[i])) {
            words.back() += text[i];
            continue;
        }
        if (!words.back().empty())
            words.emplace_back();
        i += wide ? 1 : 0;
    }
    return words;
}

// A line for each text that names a kind by its identifier (the name its scripts know it by,
// "Ichirin") where a player should read the name its status gives.
std::vector<std::string> CodeNameProblems(const std::vector<Kavra::FontLib::DrawnTextBox>& texts)
{
    std::vector<std::string> problems;
    const ScriptEnumTable* kinds = ScriptEnumTable::Find("eActorType");
    if (!kinds)
        return problems;
    for (const Kavra::FontLib::DrawnTextBox& text : texts)
        for (const std::string& word : LatinWords(text.text))
            if (std::find(kinds->names.begin(), kinds->names.end(), std::string_view(word)) != kinds->names.end())
                problems.push_back("\"" + text.text + "\" names a kind by its identifier " + word);
    return problems;
}

// Takes the named picture (into `out`; without it the frames are laid out and drawn nowhere)
// and checks the texts drawn in it.
int Check(const std::string& name, const std::string& out)
{
    const std::filesystem::path png = !out.empty() ? std::filesystem::absolute(out) : std::filesystem::path();
    std::vector<Kavra::FontLib::DrawnTextBox> texts;
    int taken = 2;
    for (const Screen& screen : kScreens)
        if (name == screen.name)
            taken = TakeKeyedScreen(screen, std::nullopt, png, &texts);
    for (const UiScreen& scripted : kScriptedScreens)
        if (name == scripted.name)
            taken = TakeUiScreen(scripted, DataFile(), png, &texts);
    if (taken == 2)
        taken = TakeUi(name, png, &texts);
    if (taken != 0)
        return taken;
    std::vector<std::string> problems = Kavra::FontLib::TextBoxProblems(texts, kScreenWidth, kScreenHeight);
    for (std::string& problem : CodeNameProblems(texts))
        problems.push_back(std::move(problem));
    // The texts are the program's own (Shift-JIS); the terminal reads UTF-8.
    for (const std::string& problem : problems)
        std::printf("%s: %s\n", name.c_str(), platform::Cp932ToUtf8(problem).c_str());
    std::printf("%s: %zu texts, %zu faults\n", name.c_str(), texts.size(), problems.size());
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Headless by itself: no window and no sound device, whatever the caller's environment says.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> operands;
    StartSteps steps;
    const tooloptions::OptionParser parser = Parser(operands, steps);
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
    if (kind == "check" && (operands.size() == 2 || operands.size() == 3))
        return Check(operands[1], operands.size() == 3 ? operands[2] : std::string());
    std::optional<GameRunOptions::StartFloor> showcaseFloor;
    if (kind == "kinds" && operands.size() == 3) {
        const int floor = std::atoi(operands[1].c_str());
        if (floor < 1 || floor > kShowcaseFloors)
            return parser.Fail("the showcase's floors are 1 to 10");
        showcaseFloor = GameRunOptions::StartFloor{kShowcaseDungeon, floor - 1};
        operands.erase(operands.begin() + 1);
    }
    std::optional<std::uint32_t> seed;
    if (kind == "start" && operands.size() == 5) {
        char* end = nullptr;
        const long dungeon = std::strtol(operands[1].c_str(), &end, 10);
        const bool dungeonRead = *end == '\0';
        const long floor = std::strtol(operands[2].c_str(), &end, 10);
        const bool floorRead = *end == '\0';
        const unsigned long long seedValue = std::strtoull(operands[3].c_str(), &end, 10);
        if (!dungeonRead || !floorRead || *end != '\0' || dungeon < 0 || dungeon > 12 || floor < 1 || floor > 99 ||
            seedValue > 0xFFFFFFFFull)
            return parser.Fail("start takes a dungeon (0-12), a floor (from 1) and a seed (0-4294967295)");
        showcaseFloor = GameRunOptions::StartFloor{static_cast<std::int32_t>(dungeon), static_cast<std::int32_t>(floor - 1)};
        seed = static_cast<std::uint32_t>(seedValue);
        operands.erase(operands.begin() + 1, operands.begin() + 4);
    }
    if (operands.size() != 2)
        return parser.Fail("a screen and an output file, or ui NAME OUT.png, or ui-list, or check NAME");
    for (const UiScreen& scripted : kScriptedScreens)
        if (kind == scripted.name)
            return TakeUiScreen(scripted, DataFile(), std::filesystem::absolute(operands[1]));
    Screen showcase{kind == "start" ? "start" : "kinds", kShowcaseFrames, {}};
    if (kind == "start") {
        showcase.frames = steps.frames.value_or(kShowcaseFrames);
        for (const std::uint64_t frame : steps.rests) {
            showcase.presses.push_back({frame, kConfirm});
            showcase.presses.push_back({frame, kCancel});
        }
    }
    const Screen* screen = showcaseFloor ? &showcase : nullptr;
    for (const Screen& s : kScreens)
        if (kind == s.name)
            screen = &s;
    if (!screen)
        return parser.Fail("no screen is named " + kind);
    return TakeKeyedScreen(*screen, showcaseFloor, std::filesystem::absolute(operands[1]), nullptr, seed);
}
