/*
 * Runs a small sample parser over made-up command lines and checks what reaches its handlers, what
 * it prints and what it returns. ParserFor ties each option to a field of a Parsed, and Parse runs
 * that parser with both output streams captured. An empty result means the arguments were read and
 * the tool may go on; a number is the exit code to stop with. The tests cover the accepted forms
 * first, then help and the refusals.
 */
#include "options/OptionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tooloptions::OptionParser;

// The handlers write here. A field whose option was not given keeps its starting value.
struct Parsed {
    std::string output;
    bool flag = false;
    std::vector<std::string> pairs;
    std::vector<std::string> operands;
    long long number = 0;
    double share = 0;
};

// The handlers hold a reference to parsed, so it must outlive the returned parser.
OptionParser ParserFor(Parsed& parsed)
{
    OptionParser parser("tool", "Does one thing.");
    parser.Value("-o", "OUT", "the output", [&](const std::string& value) { parsed.output = value; })
        .Flag("--flag", "a switch", [&] { parsed.flag = true; })
        .Values("-e", {"NAME", "FILE"}, "a pair",
                [&](const std::vector<std::string>& values) { parsed.pairs.push_back(values[0] + "=" + values[1]); })
        .Integer("--n", "N", "a count", 0, 9, [&](long long value) { parsed.number = value; })
        .Number("--f", "F", "a share", 0.5, 2, [&](double value) { parsed.share = value; })
        .Operands("FILE...", [&](const std::string& operand) { parsed.operands.push_back(operand); });
    return parser;
}

std::optional<int> Parse(Parsed& parsed, std::vector<const char*> arguments, std::string* err = nullptr,
                         std::string* out = nullptr)
{
    // The program name takes the first place, as in main, and is counted in the number of
    // arguments.
    arguments.insert(arguments.begin(), "tool");
    // Both captures are ended below whether or not the caller wants the text: GoogleTest allows
    // one capture of a stream at a time, so one left open would break the next call.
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
    // Operands stand between options and keep their order; 0x7 is read as hexadecimal, and a lone
    // dash is an operand, not an option.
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
    // The values sit just outside the limits, as 10 does for 0 to 9. The nan case matters because
    // every ordered comparison with it is false, so a test for too small or too large alone would
    // let it through.
    const Case cases[] = {
        {{"--help"}, 0, ""},
        {{"-o", "x", "--help"}, 0, ""},
        {{}, 2, "usage: tool [options] FILE..."},
        {{"--bogus"}, 2, "tool: unknown option --bogus"},
        {{"-o"}, 2, "tool: -o needs 1 value"},
        {{"-e", "name"}, 2, "tool: -e needs 2 values"},
        {{"--n", "10"}, 2, "tool: --n: \"10\" is not a whole number from 0 to 9"},
        {{"--n", "-1"}, 2, "tool: --n: \"-1\" is not a whole number from 0 to 9"},
        {{"--n", "3x"}, 2, "is not a whole number"},
        {{"--f", "0.25"}, 2, "tool: --f: \"0.25\" is not a number from 0.5 to 2"},
        {{"--f", "nan"}, 2, "is not a number from 0.5 to 2"},
    };
    for (const auto& c : cases) {
        Parsed parsed;
        std::string err, out;
        const auto result = Parse(parsed, c.arguments, &err, &out);
        // An empty list has no front to read, so it gets a label of its own.
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments.front();
        // Must be an ASSERT, because the next line reads the value inside the result.
        ASSERT_TRUE(result.has_value()) << label;
        EXPECT_EQ(*result, c.exitCode) << label;
        if (*c.inErr) {
            EXPECT_NE(err.find(c.inErr), std::string::npos) << label << ": " << err;
            EXPECT_NE(err.find("usage: tool"), std::string::npos) << label;
        } else {
            EXPECT_NE(out.find("usage: tool [options] FILE..."), std::string::npos) << label;
            EXPECT_NE(out.find("-e NAME FILE"), std::string::npos) << out;
            EXPECT_NE(out.find("a count (a whole number from 0 to 9)"), std::string::npos) << out;
            EXPECT_NE(out.find("a share (a number from 0.5 to 2)"), std::string::npos) << out;
            EXPECT_NE(out.find("--help"), std::string::npos) << out;
        }
    }
    // A fresh Parsed, so the values checked below can only come from this call. Both arguments are
    // the upper limits, which are allowed.
    Parsed parsed;
    EXPECT_EQ(Parse(parsed, {"--n", "09", "--f", "2"}), std::nullopt) << "a leading zero is decimal, not octal";
    EXPECT_EQ(parsed.number, 9);
    EXPECT_EQ(parsed.share, 2.0);
}

} // namespace
