// Every executable built from tools/ keeps the same command-line contract: its usage on
// --help (exit 0) and with no arguments, a usage error (exit 2) for an unknown option and for
// a value below the range of any of its numeric options. The tools are the build's own list.

#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> BuiltTools()
{
    std::vector<std::string> tools;
    std::istringstream names(KAVRA_TOOL_NAMES);
    for (std::string name; std::getline(names, name, ',');)
        tools.push_back(name);
    return tools;
}

test::ToolResult ToolCommandLineTestRunTool(const std::string& tool, const std::vector<std::string>& arguments)
{
    // Each of these answers before any work, but the table starts every tool at once: under the
    // sanitizers on two busy cores each start alone costs seconds, so the common limit holds them.
    return test::RunProgram(std::string(KAVRA_TOOLS_DIR) + "/" + tool, arguments);
}

// What fn answers for each tool, the tools run side by side: the table takes about as long as
// its slowest tool, not as long as all of them.
template <typename Fn>
auto ForEachTool(const std::vector<std::string>& tools, Fn fn)
{
    std::vector<std::future<decltype(fn(tools.front()))>> runs;
    for (const std::string& tool : tools)
        runs.push_back(std::async(std::launch::async, fn, tool));
    std::vector<decltype(fn(tools.front()))> results;
    for (auto& run : runs)
        results.push_back(run.get());
    return results;
}

struct NumericOption {
    std::string name;
    bool whole;
    double low;
};

// The numeric options as the usage shows them: "  --seconds S  the length (a number from
// 0.001 to 600)".
std::vector<NumericOption> NumericOptions(const std::string& usage)
{
    static const std::regex line(R"(^  (-\S+) .*\(a (whole )?number from (\S+) to \S+\)$)");
    std::vector<NumericOption> options;
    std::istringstream lines(usage);
    for (std::string text; std::getline(lines, text);)
        if (std::smatch match; std::regex_match(text, match, line))
            options.push_back({match[1], match[2].matched, std::strtod(match[3].str().c_str(), nullptr)});
    return options;
}

// Values just outside the range at its low end: a negative number and zero where they are
// below it, else the whole number under the lowest.
std::vector<std::string> ValuesBelow(const NumericOption& option)
{
    std::vector<std::string> values;
    for (const char* value : {"-1", "0"})
        if (std::strtod(value, nullptr) < option.low)
            values.emplace_back(value);
    if (values.empty())
        values.push_back(std::to_string(static_cast<long long>(option.low) - 1));
    return values;
}

TEST(ToolCommandLines, TheBuildListsEveryTool)
{
    const std::vector<std::string> tools = BuiltTools();
    for (const char* tool : {"kfapack", "soundbank", "actorsheet", "effectsheet", "screens"})
        EXPECT_NE(std::find(tools.begin(), tools.end(), tool), tools.end()) << tool;
}

TEST(ToolCommandLines, EveryToolPrintsItsUsageAndRefusesUnknownOptions)
{
    struct Answers {
        std::string tool;
        test::ToolResult help, bare, unknown;
    };
    const auto answers = ForEachTool(BuiltTools(), [](const std::string& tool) {
        return Answers{tool, ToolCommandLineTestRunTool(tool, {"--help"}), ToolCommandLineTestRunTool(tool, {}), ToolCommandLineTestRunTool(tool, {"--no-such-option"})};
    });
    for (const Answers& a : answers) {
        const std::string usage = "usage: " + a.tool;
        EXPECT_EQ(a.help.exitCode, 0) << a.tool << ": " << a.help.err;
        EXPECT_EQ(a.help.out.rfind(usage, 0), 0u) << a.tool << ": " << a.help.out;
        EXPECT_EQ(a.bare.exitCode, 2) << a.tool;
        EXPECT_NE(a.bare.err.find(usage), std::string::npos) << a.tool << ": " << a.bare.err;
        EXPECT_EQ(a.unknown.exitCode, 2) << a.tool;
        EXPECT_NE(a.unknown.err.find(a.tool + ": unknown option --no-such-option"), std::string::npos)
            << a.tool << ": " << a.unknown.err;
    }
}

TEST(ToolCommandLines, EveryNumericOptionRefusesValuesBelowItsRange)
{
    struct Refusal {
        std::string tool;
        NumericOption option;
        std::string value;
        test::ToolResult run;
    };
    const auto refusals = ForEachTool(BuiltTools(), [](const std::string& tool) {
        std::vector<Refusal> tried;
        for (const NumericOption& option : NumericOptions(ToolCommandLineTestRunTool(tool, {"--help"}).out))
            for (const std::string& value : ValuesBelow(option))
                tried.push_back({tool, option, value, ToolCommandLineTestRunTool(tool, {option.name, value})});
        return tried;
    });
    std::set<std::string> checked;
    for (const auto& tried : refusals) {
        for (const Refusal& r : tried) {
            const std::string label = r.tool + " " + r.option.name + " " + r.value;
            EXPECT_EQ(r.run.exitCode, 2) << label << ": " << r.run.err;
            const std::string said = r.tool + ": " + r.option.name + ": \"" + r.value + "\" is not a " +
                                     (r.option.whole ? "whole number" : "number") + " from ";
            EXPECT_NE(r.run.err.find(said), std::string::npos) << label << ": " << r.run.err;
            checked.insert(r.tool + " " + r.option.name);
        }
    }
    // The usage lines were read: among them the length that once wrapped into a hang.
    for (const char* option : {"soundbank --seconds", "bmfont --size", "moviepack --width", "kfapack --level"})
        EXPECT_EQ(checked.count(option), 1u) << option;
}

} // namespace
