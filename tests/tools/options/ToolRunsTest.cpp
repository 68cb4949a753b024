// The tools as a user meets them: what they say when a file or folder is wrong, and the
// archive packer's own check of what it packed (--list, --extract).

#include "support/TempDirectory.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

test::ToolResult ToolRunsTestRunTool(const std::string& tool, const std::vector<std::string>& arguments)
{
    return test::RunProgram(std::string(KAVRA_TOOLS_DIR) + "/" + tool, arguments);
}

TEST(KfapackTool, ListsAndExtractsWhatItPacked)
{
    // Names on the command line and on disk are UTF-8 (narrow literals here are Shift-JIS).
    const std::string map(reinterpret_cast<const char*>(u8"地図.txt"));
    TempDirectory dir;
    dir.Write("a.txt", "first");
    dir.Write("empty.bin", "");
    dir.Write("b.txt", std::string(3000, 'b'));
    // A name that would lead out of the folder, and one that repeats, are extracted by index.
    const test::ToolResult packed =
        ToolRunsTestRunTool("kfapack", {"-o", dir.File("pack.kfa"), "--compress", "each", "--scramble", "--key", "0x21", dir.File("a.txt"),
                        "-e", map, dir.File("b.txt"), "-e", "../outside.txt", dir.File("a.txt"), "-e", "a.txt",
                        dir.File("b.txt"), dir.File("empty.bin")});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;

    const test::ToolResult listed = ToolRunsTestRunTool("kfapack", {"--list", dir.File("pack.kfa"), "--key", "33"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out, dir.File("pack.kfa") + ": 5 entries, each, names, scrambled\n"
                                                 "     0          5  a.txt\n"
                                                 "     1       3000  " + map + "\n"
                                                 "     2          5  ../outside.txt\n"
                                                 "     3       3000  a.txt\n"
                                                 "     4          0  empty.bin\n");

    const test::ToolResult extracted = ToolRunsTestRunTool("kfapack", {"--extract", dir.File("pack.kfa"), dir.File("out/new"), "--key", "33"});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(dir.File("out/new")))
        files.push_back(item.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"0002", "0003", "a.txt", "empty.bin", map}));
    EXPECT_EQ(dir.ReadText("out/new/a.txt"), "first");
    EXPECT_EQ(dir.ReadText("out/new/" + map), std::string(3000, 'b'));
    EXPECT_EQ(dir.ReadText("out/new/0002"), "first");
    EXPECT_EQ(dir.ReadText("out/new/0003"), std::string(3000, 'b'));
    EXPECT_FALSE(std::filesystem::exists(dir.File("out/outside.txt")));

    const test::ToolResult wrongKey = ToolRunsTestRunTool("kfapack", {"--list", dir.File("pack.kfa"), "--key", "0"});
    EXPECT_EQ(wrongKey.exitCode, 1) << "a scrambled table read with another key is no archive";
    EXPECT_NE(wrongKey.err.find("kfapack: cannot read the archive " + dir.File("pack.kfa")), std::string::npos)
        << wrongKey.err;
}

TEST(KfapackTool, ModesGoOneAtATime)
{
    TempDirectory dir;
    const test::ToolResult both = ToolRunsTestRunTool("kfapack", {"-o", dir.File("x.kfa"), "--list", dir.File("x.kfa")});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("-o, --list and --extract go one at a time"), std::string::npos) << both.err;
}

// A file or folder that is not there: the tool says which and why, exits 1 and writes nothing.
TEST(ToolRuns, MissingInputsAreNamedWithTheirReason)
{
    TempDirectory dir;
    dir.Write("bad.lua", "local a = 1\nlocal b = 2\nlocal = 3\n");
    dir.Write("good.lua", "return 1\n");
    dir.Write("ragged.txt", "###\n#.#\n##\n");
    dir.Write("unknown.txt", "###\n#.Q\n###\n");
    dir.Write("layer.txt", "###\n\n1 2 x\n");
    struct Case {
        const char* tool;
        std::vector<std::string> arguments;
        std::string said;
    };
    const Case cases[] = {
        {"kfapack", {"-o", dir.File("out.kfa"), "--dir", dir.File("absent")},
         "kfapack: cannot read the folder " + dir.File("absent") + ": No such file or directory"},
        {"kfapack", {"-o", dir.File("out.kfa"), dir.File("absent.txt")},
         "kfapack: cannot read " + dir.File("absent.txt") + ": No such file or directory"},
        {"scriptpack", {"-o", dir.File("out.kfa"), dir.File("good.lua"), dir.File("bad.lua")},
         "scriptpack: " + dir.File("bad.lua") + ":3: "},
        {"scriptpack", {"-o", dir.File("out.kfa"), "--dir", dir.File("absent")},
         "scriptpack: cannot read the folder " + dir.File("absent")},
        {"fixedlayout", {"-o", dir.File("out.kfa"), dir.File("ragged.txt")}, "row 3 is not 3 characters wide"},
        {"fixedlayout", {"-o", dir.File("out.kfa"), dir.File("unknown.txt")}, "unknown character 'Q' in row 2, column 3"},
        {"fixedlayout", {"-o", dir.File("out.kfa"), dir.File("layer.txt")},
         dir.File("layer.txt") + ":3: layer 1 holds something other than tile numbers"},
    };
    for (const Case& c : cases) {
        const test::ToolResult run = ToolRunsTestRunTool(c.tool, c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.tool << ": " << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.tool << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.kfa"))) << c.tool;
    }
}

// Output folders are made when missing; one that cannot be made stops the tool before it
// writes anything, saying why.
TEST(ToolRuns, OutputFoldersAreMadeOrRefusedBeforeAnythingIsWritten)
{
    TempDirectory dir;
    dir.Write("file", "a file where a folder should be");
    const std::string blocked = dir.File("file/pictures");
    struct Case {
        const char* tool;
        std::vector<std::string> arguments;
    };
    const Case refused[] = {
        {"titleart", {"-o", dir.File("title.cat"), "--pictures", blocked}},
        {"advwindow", {"-o", dir.File("title.cat"), "--pictures", blocked}},
        {"dungeonpictures", {"-o", blocked}},
        {"samplesounds", {blocked}},
        {"kfapack", {"--extract", dir.File("absent.kfa"), dir.File("extracted")}},
    };
    for (const Case& c : refused) {
        const test::ToolResult run = ToolRunsTestRunTool(c.tool, c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.tool << ": " << run.err;
        EXPECT_NE(run.err.find(std::string(c.tool) + ": cannot "), std::string::npos) << c.tool << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("title.cat"))) << c.tool;
        EXPECT_FALSE(std::filesystem::exists(dir.File("extracted"))) << c.tool << ": nothing made for a missing archive";
    }
    EXPECT_NE(ToolRunsTestRunTool("titleart", {"-o", dir.File("title.cat"), "--pictures", blocked}).err.find("cannot make the folder " + blocked),
              std::string::npos);

    const test::ToolResult made = ToolRunsTestRunTool("poisoneffect", {"-o", dir.File("poison.cat"), "--pictures", dir.File("new/sheets")});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("new/sheets/00.png")));
}

// The option that also writes a tool's pictures to look at has one name and one kind of value
// (a folder) in every tool that draws.
TEST(ToolRuns, EveryDrawingToolWritesItsPicturesIntoAFolderNamedByOneOption)
{
    for (const char* tool : {"advpictures", "advwindow", "cutin", "dungeoncommon", "pocketbookart", "poisoneffect", "titleart"}) {
        const test::ToolResult help = ToolRunsTestRunTool(tool, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << tool;
        EXPECT_NE(help.out.find("--pictures DIR"), std::string::npos) << tool << ":\n" << help.out;
        for (const char* old : {"--png ", "--png-dir"})
            EXPECT_EQ(help.out.find(old), std::string::npos) << tool << ": " << old;
    }
}

// Speex takes three rates and one channel: the usage says so and any other is refused before
// anything is written, as a usage error naming the rates.
TEST(ToolRuns, SoundbankOffersSpeexOnlyTheRatesItTakes)
{
    TempDirectory dir;
    EXPECT_NE(ToolRunsTestRunTool("soundbank", {"--help"}).out.find("Speex takes only 8000, 16000 or 32000"), std::string::npos);
    const test::ToolResult refused =
        ToolRunsTestRunTool("soundbank", {"--out", dir.File("a.spx"), "--format", "speex", "--rate", "44100"});
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_NE(refused.err.find("soundbank: --rate: Speex takes 8000, 16000 or 32000 Hz, not 44100"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.spx")));
    const test::ToolResult made =
        ToolRunsTestRunTool("soundbank", {"--out", dir.File("a.spx"), "--format", "speex", "--rate", "16000", "--seconds", "0.1"});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("a.spx")));
}

// screens needs neither a display nor the caller to name SDL's off-screen drivers: it draws the
// title with none of them in its environment.
TEST(ToolRuns, ScreensRunsHeadlessByItself)
{
    TempDirectory dir;
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(name))
            kept.emplace_back(name, value);
        ::unsetenv(name);
    }
    const test::ToolResult run = ToolRunsTestRunTool("screens", {"title", dir.File("title.png")});
    for (const auto& [name, value] : kept)
        ::setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("title.png")));
}

} // namespace
