// Every executable built from tools/ keeps the same command-line contract: its usage on
// --help (exit 0) and with no arguments, a usage error (exit 2) for an unknown option and for
// a value below the range of any of its numeric options. The tools are the build's own list.

#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

test::ToolResult Run(const std::string& tool, const std::vector<std::string>& arguments)
{
    // Each of these answers before any work: a few seconds is plenty, and a hang fails.
    return test::RunProgram(std::string(KAVRA_TOOLS_DIR) + "/" + tool, arguments, 20);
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
    for (const std::string& tool : BuiltTools()) {
        const std::string usage = "usage: " + tool;
        const test::ToolResult help = Run(tool, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << tool << ": " << help.err;
        EXPECT_EQ(help.out.rfind(usage, 0), 0u) << tool << ": " << help.out;

        const test::ToolResult bare = Run(tool, {});
        EXPECT_EQ(bare.exitCode, 2) << tool;
        EXPECT_NE(bare.err.find(usage), std::string::npos) << tool << ": " << bare.err;

        const test::ToolResult unknown = Run(tool, {"--no-such-option"});
        EXPECT_EQ(unknown.exitCode, 2) << tool;
        EXPECT_NE(unknown.err.find(tool + ": unknown option --no-such-option"), std::string::npos)
            << tool << ": " << unknown.err;
    }
}

TEST(ToolCommandLines, EveryNumericOptionRefusesValuesBelowItsRange)
{
    std::set<std::string> checked;
    for (const std::string& tool : BuiltTools()) {
        for (const NumericOption& option : NumericOptions(Run(tool, {"--help"}).out)) {
            for (const std::string& value : ValuesBelow(option)) {
                const test::ToolResult run = Run(tool, {option.name, value});
                const std::string label = tool + " " + option.name + " " + value;
                EXPECT_EQ(run.exitCode, 2) << label << ": " << run.err;
                const std::string said = tool + ": " + option.name + ": \"" + value + "\" is not a " +
                                         (option.whole ? "whole number" : "number") + " from ";
                EXPECT_NE(run.err.find(said), std::string::npos) << label << ": " << run.err;
                checked.insert(tool + " " + option.name);
            }
        }
    }
    // The usage lines were read: among them the length that once wrapped into a hang.
    for (const char* option : {"soundbank --seconds", "bmfont --size", "moviepack --width", "kfapack --level"})
        EXPECT_EQ(checked.count(option), 1u) << option;
}

} // namespace
