#include "options/OptionParser.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using tooloptions::OptionParser;

struct Parsed {
    std::string output;
    bool flag = false;
    std::vector<std::string> pairs;
    std::vector<std::string> operands;
    long long number = 0;
};

OptionParser ParserFor(Parsed& parsed)
{
    OptionParser parser("tool", "Does one thing.");
    parser.Value("-o", "OUT", "the output", [&](const std::string& value) { parsed.output = value; })
        .Flag("--flag", "a switch", [&] { parsed.flag = true; })
        .Values("-e", {"NAME", "FILE"}, "a pair",
                [&](const std::vector<std::string>& values) { parsed.pairs.push_back(values[0] + "=" + values[1]); })
        .Value("--n", "N", "a number 0..9",
               [&](const std::string& value) { parsed.number = tooloptions::ReadInteger(value, 0, 9); })
        .Operands("FILE...", [&](const std::string& operand) { parsed.operands.push_back(operand); });
    return parser;
}

std::optional<int> Parse(Parsed& parsed, std::vector<const char*> arguments, std::string* err = nullptr,
                         std::string* out = nullptr)
{
    arguments.insert(arguments.begin(), "tool");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const auto result = ParserFor(parsed).Parse(static_cast<int>(arguments.size()), arguments.data());
    const std::string printedOut = testing::internal::GetCapturedStdout();
    const std::string printedErr = testing::internal::GetCapturedStderr();
    if (err)
        *err = printedErr;
    if (out)
        *out = printedOut;
    return result;
}

TEST(OptionParser, ReadsOptionsValuesAndOperandsInOrder)
{
    Parsed parsed;
    EXPECT_EQ(Parse(parsed, {"-o", "out.bin", "a", "-e", "n", "f", "--flag", "--n", "0x7", "b", "-"}), std::nullopt);
    EXPECT_EQ(parsed.output, "out.bin");
    EXPECT_TRUE(parsed.flag);
    EXPECT_EQ(parsed.pairs, std::vector<std::string>{"n=f"});
    EXPECT_EQ(parsed.number, 7);
    EXPECT_EQ(parsed.operands, (std::vector<std::string>{"a", "b", "-"}));
}

TEST(OptionParser, HelpAndNoArgumentsPrintTheUsageUnknownOptionsFail)
{
    struct Case {
        std::vector<const char*> arguments;
        int exitCode;
        const char* inErr; // empty: the usage goes to stdout
    };
    const Case cases[] = {
        {{"--help"}, 0, ""},
        {{"-o", "x", "--help"}, 0, ""},
        {{}, 2, "usage: tool [options] FILE..."},
        {{"--bogus"}, 2, "tool: unknown option --bogus"},
        {{"-o"}, 2, "tool: -o needs 1 value"},
        {{"-e", "name"}, 2, "tool: -e needs 2 values"},
        {{"--n", "10"}, 2, "is not a whole number from 0 to 9"},
        {{"--n", "3x"}, 2, "is not a whole number"},
    };
    for (const auto& c : cases) {
        Parsed parsed;
        std::string err, out;
        const auto result = Parse(parsed, c.arguments, &err, &out);
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments.front();
        ASSERT_TRUE(result.has_value()) << label;
        EXPECT_EQ(*result, c.exitCode) << label;
        if (*c.inErr) {
            EXPECT_NE(err.find(c.inErr), std::string::npos) << label << ": " << err;
            EXPECT_NE(err.find("usage: tool"), std::string::npos) << label;
        } else {
            EXPECT_NE(out.find("usage: tool [options] FILE..."), std::string::npos) << label;
            EXPECT_NE(out.find("-e NAME FILE"), std::string::npos) << out;
            EXPECT_NE(out.find("--help"), std::string::npos) << out;
        }
    }
    Parsed parsed;
    EXPECT_EQ(Parse(parsed, {"--n", "09"}), std::nullopt) << "a leading zero is decimal, not octal";
    EXPECT_EQ(parsed.number, 9);
}

// Every tool of the project answers the same way: usage on --help (exit 0) and with no
// arguments, a usage error on an unknown option (exit 2).
TEST(ToolCommandLines, EveryToolPrintsItsUsageAndRefusesUnknownOptions)
{
    const std::array<const char*, 8> tools = {"kfapack",   "scriptpack", "spritebank",   "bmfont",
                                              "moviepack", "soundbank",  "samplesounds", "fixedlayout"};
    const auto run = [](const std::string& command, std::string& output) {
        output.clear();
        std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
        if (!pipe)
            return -1;
        std::array<char, 4096> buffer{};
        while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), read);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    for (const char* tool : tools) {
        const std::string program = std::string(KAVRA_TOOLS_DIR) + "/" + tool;
        const std::string usage = std::string("usage: ") + tool;
        std::string output;
        EXPECT_EQ(run(program + " --help", output), 0) << tool;
        EXPECT_NE(output.find(usage), std::string::npos) << tool << ": " << output;
        EXPECT_EQ(run(program, output), 2) << tool;
        EXPECT_NE(output.find(usage), std::string::npos) << tool << ": " << output;
        EXPECT_EQ(run(program + " --no-such-option", output), 2) << tool;
        EXPECT_NE(output.find("unknown option --no-such-option"), std::string::npos) << tool << ": " << output;
    }
}

} // namespace
