/*
 * Thin wrappers that turn POSIX calls into a bool or a string, empty on failure. They keep no
 * state of their own, but ChangeDirectory moves the whole process, and with it the meaning of
 * every relative path given to the others.
 */
#include "platform/PathOperations.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool PathExists(const std::string& path)
{
    struct stat status;
    // stat follows symbolic links, so a link whose target is gone counts as absent.
    return stat(path.c_str(), &status) == 0;
}

bool IsDirectory(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool CreateOrTruncateFile(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    return close(descriptor) == 0;
}

bool RemoveFileAt(const std::string& path) { return unlink(path.c_str()) == 0; }

bool MakeDirectory(const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

std::string ProgramDirectory()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    // readlink writes no terminating zero, so the length bounds the string.
    const std::string program(buffer, static_cast<std::size_t>(length));
    const auto slash = program.rfind('/');
    // "/opt/game/run" gives "/opt/game"; "/run" has its slash at 0 and keeps it, giving "/"
    // instead of an empty string.
    return slash == std::string::npos ? std::string() : program.substr(0, slash == 0 ? 1 : slash);
}

bool ChangeDirectory(const std::string& path)
{
    return !path.empty() && chdir(path.c_str()) == 0;
}

} // namespace platform
