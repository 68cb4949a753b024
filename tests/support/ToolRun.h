#pragma once
// Runs a program built beside the tests as a user would, and keeps what it said: its exit
// code, its standard output and its standard error.

#include "support/TempDirectory.h"

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test {

struct ToolResult {
    int exitCode = -1; // -1 when it could not start, died of a signal or ran past the limit
    std::string out;
    std::string err;
};

/// Runs the program with the arguments (no shell in between), standard input empty. One
/// still running after the time limit is killed: a hang fails the test instead of stalling it.
inline ToolResult RunProgram(const std::string& program, const std::vector<std::string>& arguments, int seconds = 60)
{
    TempDirectory scratch;
    const std::string out = scratch.File("stdout"), err = scratch.File("stderr");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ToolResult result;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return result;
    // <chrono> does not build under the Shift-JIS literals: the monotonic clock directly.
    const auto now = [] {
        timespec time{};
        ::clock_gettime(CLOCK_MONOTONIC, &time);
        return time.tv_sec;
    };
    const auto deadline = now() + seconds;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        ::usleep(2000);
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = scratch.ReadText("stdout");
    result.err = scratch.ReadText("stderr");
    return result;
}

} // namespace test
