#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// The name is a title, not a path: a separator in it must not lead anywhere else.
std::string FileNameFor(const std::string& name)
{
    std::string file = name.empty() ? std::string("_") : name;
    for (char& c : file)
        if (c == '/')
            c = '_';
    return file + ".lock";
}

} // namespace

std::string InstanceLock::Directory()
{
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "/tmp";
}

InstanceLock::Result InstanceLock::Acquire(const std::string& utf8Name,
                                           std::unique_ptr<InstanceLock>& out)
{
    const std::string path = Directory() + "/" + FileNameFor(utf8Name);
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Result::Failed;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(descriptor);
        return held ? Result::HeldElsewhere : Result::Failed;
    }
    out.reset(new InstanceLock(descriptor));
    return Result::Acquired;
}

InstanceLock::~InstanceLock()
{
    // The file stays: removing it could let a second holder lock a fresh file meanwhile.
    close(descriptor_);
}

} // namespace platform
