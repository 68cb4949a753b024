#pragma once
// Runs a program built beside the tests as a user would from a shell, and keeps what it
// said: its exit code, its standard output and its standard error.

#include "support/TempDirectory.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace test {

struct ToolResult {
    int exitCode = -1; // 124 when the time limit stopped it
    std::string out;
    std::string err;
};

/// The text quoted for the shell, whatever it holds.
inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/// Runs the program with the arguments; one that is still running after the time limit is
/// stopped (a hang fails the test instead of stalling the run).
inline ToolResult RunProgram(const std::string& program, const std::vector<std::string>& arguments, int seconds = 60)
{
    TempDirectory scratch;
    std::string command = "timeout " + std::to_string(seconds) + " " + ShellQuoted(program);
    for (const std::string& argument : arguments)
        command += " " + ShellQuoted(argument);
    command += " 2>" + ShellQuoted(scratch.File("stderr")) + " </dev/null";
    ToolResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.out.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = scratch.ReadText("stderr");
    return result;
}

} // namespace test
