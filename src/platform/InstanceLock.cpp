#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The name is a title, not a path: a separator in it must not lead anywhere else.
std::string SafeName(const std::string& name)
{
    std::string file = name.empty() ? std::string("_") : name;
    for (char& c : file)
        if (c == '/')
            c = '_';
    return file;
}

bool IsDirectory(const char* path)
{
    struct stat status {};
    return path && *path && ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// True when the open file is still the one the path names: a holder that let go removed
// it, and a lock on a removed file would keep nobody out.
bool StillNamedBy(int descriptor, const std::string& path)
{
    struct stat open {}, named {};
    return ::fstat(descriptor, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

std::string Failure(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

// A record lock belongs to the process and is never shared with a child it forks (a message
// box on X is shown by such a child, which may outlive a killed game). Within the process
// it keeps nobody out, and closing any descriptor of the file would let it go: the paths
// this process holds are listed here and refused before the file is opened again.
std::mutex heldMutex;
std::set<std::string> heldPaths;

// False with errno set when the lock is taken (EACCES or EAGAIN) or cannot be asked for.
bool LockWhole(int descriptor)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET; // from the start to the end, however long the file grows
    return ::fcntl(descriptor, F_SETLK, &whole) == 0;
}

} // namespace

std::string InstanceLock::PathFor(const std::string& utf8Name)
{
    // The runtime folder is the user's own; the temporary one is shared, so the user's
    // number goes into the name there.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); IsDirectory(runtime))
        return std::string(runtime) + "/" + SafeName(utf8Name) + ".lock";
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder = IsDirectory(temporary) ? temporary : "/tmp";
    return folder + "/" + SafeName(utf8Name) + "-" + std::to_string(::getuid()) + ".lock";
}

InstanceLock::Result InstanceLock::Acquire(const std::string& utf8Name, std::unique_ptr<InstanceLock>& out,
                                           std::string* failure)
{
    const std::string path = PathFor(utf8Name);
    const std::lock_guard<std::mutex> guard(heldMutex);
    if (heldPaths.count(path))
        return Result::HeldElsewhere;
    for (;;) {
        // Never through a link another user may have planted in a shared folder.
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            if (failure)
                *failure = Failure(path);
            return Result::Failed;
        }
        if (!LockWhole(descriptor)) {
            const bool held = errno == EACCES || errno == EAGAIN;
            if (failure && !held)
                *failure = Failure(path);
            ::close(descriptor);
            return held ? Result::HeldElsewhere : Result::Failed;
        }
        if (StillNamedBy(descriptor, path)) {
            heldPaths.insert(path);
            out.reset(new InstanceLock(descriptor, path));
            return Result::Acquired;
        }
        ::close(descriptor); // the holder before removed this file meanwhile: take a new one
    }
}

InstanceLock::~InstanceLock()
{
    // Removed while still held: whoever opens the old file afterwards sees that it is gone.
    const std::lock_guard<std::mutex> guard(heldMutex);
    ::unlink(path_.c_str());
    ::close(descriptor_);
    heldPaths.erase(path_);
}

} // namespace platform
