/*
 * Turns a command line into calls to handlers registered beforehand. Flag, Value and Values add
 * options to one list, and Integer and Number build on Value by putting a range check before the
 * handler. Parse walks the arguments once and runs each handler as it meets the option, so effects
 * follow command-line order and those before a mistake have already happened. Refusals travel as
 * exceptions up to Parse, which passes them to Fail; Usage builds its text from the same list that
 * Parse searches.
 */
#include "options/OptionParser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tooloptions {

namespace {

// Parse handles this one itself, so it is not in options_ and Usage adds its line separately.
constexpr const char kHelp[] = "--help";

// The short form people write: 0.001, 600, 192000.
std::string NumberText(double value)
{
    char text[32];
    // Six significant digits are kept, so a limit of 1000000 would read 1e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string WholeRange(long long low, long long high)
{
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

std::string NumberRange(double low, double high)
{
    return "a number from " + NumberText(low) + " to " + NumberText(high);
}

} // namespace

OptionParser::OptionParser(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary))
{
}

OptionParser& OptionParser::Flag(std::string name, std::string help, std::function<void()> apply)
{
    // With no value names Parse collects no values, so the wrapper can ignore the empty list.
    options_.push_back({std::move(name), {}, std::move(help),
                        [apply = std::move(apply)](const std::vector<std::string>&) { apply(); }});
    return *this;
}

OptionParser& OptionParser::Value(std::string name, std::string valueName, std::string help,
                                  std::function<void(const std::string&)> apply)
{
    // One value name makes Parse supply exactly one value, so values[0] exists.
    options_.push_back({std::move(name), {std::move(valueName)}, std::move(help),
                        [apply = std::move(apply)](const std::vector<std::string>& values) { apply(values[0]); }});
    return *this;
}

OptionParser& OptionParser::Integer(std::string name, std::string valueName, std::string help, long long low,
                                    long long high, std::function<void(long long)> apply)
{
    // The help line and the error message both take their range from WholeRange, so they cannot
    // disagree.
    help += " (" + WholeRange(low, high) + ")";
    return Value(std::move(name), std::move(valueName), std::move(help),
                 [low, high, apply = std::move(apply)](const std::string& value) { apply(ReadInteger(value, low, high)); });
}

OptionParser& OptionParser::Number(std::string name, std::string valueName, std::string help, double low, double high,
                                   std::function<void(double)> apply)
{
    help += " (" + NumberRange(low, high) + ")";
    return Value(std::move(name), std::move(valueName), std::move(help),
                 [low, high, apply = std::move(apply)](const std::string& value) { apply(ReadNumber(value, low, high)); });
}

OptionParser& OptionParser::Values(std::string name, std::vector<std::string> valueNames, std::string help,
                                   std::function<void(const std::vector<std::string>&)> apply)
{
    // The number of value names decides how many arguments Parse takes for this option.
    options_.push_back({std::move(name), std::move(valueNames), std::move(help), std::move(apply)});
    return *this;
}

OptionParser& OptionParser::Operands(std::string name, std::function<void(const std::string&)> apply)
{
    // There is one operand handler, called once per operand; registering again replaces it.
    operandName_ = std::move(name);
    operand_ = std::move(apply);
    return *this;
}

const OptionParser::Option* OptionParser::Find(const std::string& name) const
{
    // The match is exact, so shortened names and "--name=value" are unknown options. If a name was
    // registered twice, the first wins.
    for (const Option& option : options_)
        if (option.name == name)
            return &option;
    return nullptr;
}

// An empty result tells the tool to carry on; otherwise it holds the exit code to return, 0 after
// --help.
std::optional<int> OptionParser::Parse(int argc, const char* const* argv) const
{
    if (argc <= 1) {
        std::fputs(Usage().c_str(), stderr);
        return kUsageExitCode;
    }
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument == kHelp) {
                std::fputs(Usage().c_str(), stdout);
                return 0;
            }
            // A lone "-" is too short to be an option and counts as an operand.
            if (argument.size() > 1 && argument[0] == '-') {
                const Option* option = Find(argument);
                if (!option)
                    throw UsageError("unknown option " + argument);
                // Counts what is left after the option itself: for "tool --out", argc is 2 and i
                // is 1, so 0 values remain where 1 is needed.
                if (argc - 1 - i < static_cast<int>(option->valueNames.size()))
                    throw UsageError(argument + " needs " + std::to_string(option->valueNames.size()) +
                                     (option->valueNames.size() == 1 ? " value" : " values"));
                // Values are taken as they come, even with a leading dash, so negative numbers
                // work. Advancing i skips them, and the loop's own step moves on to the next
                // option.
                std::vector<std::string> values(argv + i + 1, argv + i + 1 + option->valueNames.size());
                i += static_cast<int>(values.size());
                try {
                    option->apply(values);
                } catch (const std::exception& error) {
                    // The message names the option whose value was refused.
                    throw UsageError(argument + ": " + error.what());
                }
            } else if (operand_) {
                operand_(argument);
            } else {
                throw UsageError("unexpected argument " + argument);
            }
        }
    } catch (const std::exception& error) {
        // A handler's own refusal (an unknown compression mode, a bad number) is the user's too.
        return Fail(error.what());
    }
    return std::nullopt;
}

// Returns the exit code so that callers can write "return parser.Fail(...)", also for checks made
// after parsing, such as a missing output file.
int OptionParser::Fail(const std::string& message) const
{
    std::fprintf(stderr, "%s: %s\n%s", program_.c_str(), message.c_str(), Usage().c_str());
    return kUsageExitCode;
}

std::string OptionParser::Usage() const
{
    std::string text = "usage: " + program_ + " [options]";
    if (!operandName_.empty())
        text += " " + operandName_;
    text += "\n" + summary_ + "\n\noptions:\n";
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t width = 0;
    for (const Option& option : options_) {
        std::string synopsis = option.name;
        for (const std::string& value : option.valueNames)
            synopsis += " " + value;
        // The widest synopsis must be known before any line is padded, so the lines are gathered
        // first and written in a second loop. If "--width N" is the widest, with 9 characters,
        // "--help" gets 3 + 2 spaces.
        width = std::max(width, synopsis.size());
        lines.emplace_back(std::move(synopsis), option.help);
    }
    lines.emplace_back(kHelp, "print this help and exit");
    width = std::max(width, std::string(kHelp).size());
    for (const auto& [synopsis, help] : lines)
        text += "  " + synopsis + std::string(width - synopsis.size() + 2, ' ') + help + "\n";
    return text;
}

long long ReadInteger(const std::string& text, long long low, long long high)
{
    // Decimal unless "0x" says otherwise: a leading zero is not octal here.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older error would otherwise look
    // like one here.
    errno = 0;
    const long long value = std::strtoll(text.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
    // The end pointer catches trailing text, as in "12x". Empty text needs its own test, since it
    // leaves value 0 with nothing trailing and would pass where 0 is in range.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < low || value > high)
        throw UsageError("\"" + text + "\" is not " + WholeRange(low, high));
    return value;
}

double ReadNumber(const std::string& text, double low, double high)
{
    char* end = nullptr;
    errno = 0;
    // Text such as "1e999" sets ERANGE and is refused, even where the upper limit is large.
    const double value = std::strtod(text.c_str(), &end);
    // Written so that "nan" fails as well.
    if (text.empty() || *end != '\0' || errno == ERANGE || !(value >= low && value <= high))
        throw UsageError("\"" + text + "\" is not " + NumberRange(low, high));
    return value;
}

} // namespace tooloptions
