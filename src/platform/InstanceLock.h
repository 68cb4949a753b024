#pragma once
// A lock named after a title that only one holder at a time can take, across processes and
// within one: a write record lock (fcntl) on a lock file of the user's own, "<name>.lock" in
// $XDG_RUNTIME_DIR, else "<name>-<uid>.lock" in the temporary directory, so users never
// share one. The holder removes the file when it lets go; the process's end lets go too, and
// a child the holder forks never holds it.

#include "platform/OsObject.h"

#include <memory>
#include <string>

namespace platform {

class InstanceLock : public OsObject {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    /// Takes the lock of the UTF-8 name; on Acquired, out holds it. On Failed, failure (when
    /// given) says which file could not be made and why.
    static Result Acquire(const std::string& utf8Name, std::unique_ptr<InstanceLock>& out,
                          std::string* failure = nullptr);
    /// The lock file of the name for the user running the program.
    static std::string PathFor(const std::string& utf8Name);

    /// Removes the lock file and lets go of the lock.
    ~InstanceLock() override;

private:
    InstanceLock(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}

    int descriptor_;
    std::string path_;
};

} // namespace platform
