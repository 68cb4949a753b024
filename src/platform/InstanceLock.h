#pragma once
// A lock named after a title that only one holder at a time can take, across processes and
// within one: an exclusive flock on "<name>.lock" in $XDG_RUNTIME_DIR (else the temporary
// directory). It is released when the object is deleted or the process ends.

#include "platform/OsObject.h"

#include <memory>
#include <string>

namespace platform {

class InstanceLock : public OsObject {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    /// Takes the lock of the UTF-8 name; on Acquired, out holds it.
    static Result Acquire(const std::string& utf8Name, std::unique_ptr<InstanceLock>& out);
    /// The folder the lock files lie in.
    static std::string Directory();

    ~InstanceLock() override;

private:
    explicit InstanceLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

} // namespace platform
