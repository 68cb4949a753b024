#pragma once
// The common base of the operating-system objects the engine keeps in handle slots
// (events, semaphores, threads, lock files), so one closer serves them all.

namespace platform {

class OsObject {
public:
    OsObject() = default;
    OsObject(const OsObject&) = delete;
    OsObject& operator=(const OsObject&) = delete;
    virtual ~OsObject() = default;
};

/// A slot that holds one operating-system object or null; closing it deletes the object.
using Handle = OsObject*;

} // namespace platform
