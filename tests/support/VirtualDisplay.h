#pragma once
// An X server of the test's own that draws into memory (Xvfb), one screen of the size and
// colour depth asked for: the program then meets a desktop of that depth as a user's machine
// would show it, which the off-screen driver never does. The server chooses a free display
// number itself and ends with the object; while Use() holds, SDL opens its windows there.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace test {

class VirtualDisplay {
public:
    /// Where the server program lies on the PATH; empty when it is not installed.
    static std::string ServerProgram()
    {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "/usr/bin";
        for (std::size_t start = 0; start <= folders.size();) {
            const std::size_t end = std::min(folders.find(':', start), folders.size());
            const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / "Xvfb";
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
            start = end + 1;
        }
        return {};
    }

    /// Starts the server and waits until it takes clients; Name() stays empty when it did
    /// not come up, and Failure() says why.
    VirtualDisplay(int width, int height, int depth)
    {
        const std::string program = ServerProgram();
        if (program.empty()) {
            failure_ = "Xvfb is not installed";
            return;
        }
        // The server writes its display number to this pipe once it is ready.
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            failure_ = "no pipe for the server's display number";
            return;
        }
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
        // -noreset: the server would otherwise start over when its last client leaves (the check of
        // the desktop's depth), and the program connecting in that moment would find no display.
        std::vector<std::string> arguments = {program, "-displayfd", "3", "-screen", "0", screen,
                                              "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, ready[1], 3);
        const int spawned = posix_spawn(&server_, program.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        ::close(ready[1]);
        if (spawned != 0) {
            server_ = 0;
            failure_ = "Xvfb could not be started";
        } else {
            ReadDisplayNumber(ready[0]);
        }
        ::close(ready[0]);
    }

    ~VirtualDisplay()
    {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            int status = 0;
            ::waitpid(server_, &status, 0);
        }
    }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":N" once the server takes clients.
    const std::string& Name() const { return name_; }
    const std::string& Failure() const { return failure_; }

    /// While it lives, SDL's video goes to this display through the X11 driver; the
    /// environment the test program had is put back after.
    class Use {
    public:
        explicit Use(const VirtualDisplay& display)
        {
            Set("DISPLAY", display.Name());
            Set("SDL_VIDEODRIVER", "x11");
        }
        ~Use()
        {
            for (const auto& [name, value] : kept_)
                value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        void Set(const char* name, const std::string& value)
        {
            const char* old = std::getenv(name);
            kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            ::setenv(name, value.c_str(), 1);
        }
        std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
    };

private:
    void ReadDisplayNumber(int fd)
    {
        constexpr int kStartLimitMs = 20000;
        std::string number;
        pollfd wait{fd, POLLIN, 0};
        while (::poll(&wait, 1, kStartLimitMs) > 0) {
            char c = 0;
            const ssize_t got = ::read(fd, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0 || c == '\n')
                break;
            number += c;
        }
        if (number.empty())
            failure_ = "Xvfb did not report a display within 20 s";
        else
            name_ = ":" + number;
    }

    pid_t server_ = 0;
    std::string name_;
    std::string failure_;
};

} // namespace test
