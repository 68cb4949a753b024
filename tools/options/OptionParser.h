#pragma once
// The command line of a content tool: options with and without values, operands, "--help".
// With no arguments or "--help" the tool prints its usage; an unknown option, a missing
// value or a value its option refuses is a usage error (message and usage on stderr).

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tooloptions {

/// Thrown by an option's handler (and the number readers below) for a value it refuses.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OptionParser {
public:
    /// Exit code of a usage error, and of a run without arguments.
    static constexpr int kUsageExitCode = 2;

    /// program: the tool's name; summary: one line saying what it does.
    OptionParser(std::string program, std::string summary);

    /// An option without a value.
    OptionParser& Flag(std::string name, std::string help, std::function<void()> apply);
    /// An option followed by one value.
    OptionParser& Value(std::string name, std::string valueName, std::string help,
                        std::function<void(const std::string&)> apply);
    /// An option followed by a whole number in [low, high] (decimal, or "0x" hexadecimal). Its
    /// usage line ends "(a whole number from LOW to HIGH)"; any other value is a usage error.
    OptionParser& Integer(std::string name, std::string valueName, std::string help, long long low, long long high,
                          std::function<void(long long)> apply);
    /// An option followed by a number in [low, high]. Its usage line ends "(a number from LOW
    /// to HIGH)"; any other value is a usage error.
    OptionParser& Number(std::string name, std::string valueName, std::string help, double low, double high,
                         std::function<void(double)> apply);
    /// An option followed by several values (one name each).
    OptionParser& Values(std::string name, std::vector<std::string> valueNames, std::string help,
                         std::function<void(const std::vector<std::string>&)> apply);
    /// What the arguments that are not options stand for ("FILE...", "OUTDIR"); without
    /// this, such an argument is a usage error.
    OptionParser& Operands(std::string name, std::function<void(const std::string&)> apply);

    /// Reads the command line, calling the handlers in its order. Empty when the tool should
    /// go on; otherwise the exit code: 0 after printing the usage for "--help", 2 after
    /// printing it for no arguments or a usage error.
    std::optional<int> Parse(int argc, const char* const* argv) const;
    /// Reports a usage error the tool finds after Parse (a required option missing):
    /// writes the message and the usage to stderr and answers 2.
    int Fail(const std::string& message) const;
    /// The usage text: the synopsis, the summary and one line per option.
    std::string Usage() const;

private:
    struct Option {
        std::string name;
        std::vector<std::string> valueNames;
        std::string help;
        std::function<void(const std::vector<std::string>&)> apply;
    };

    const Option* Find(const std::string& name) const;

    std::string program_;
    std::string summary_;
    std::vector<Option> options_;
    std::string operandName_;
    std::function<void(const std::string&)> operand_;
};

/// The whole text as an integer in [low, high] (decimal, or "0x" hexadecimal); else UsageError.
long long ReadInteger(const std::string& text, long long low, long long high);
/// The whole text as a number in [low, high]; else UsageError.
double ReadNumber(const std::string& text, double low, double high);

} // namespace tooloptions
