#pragma once
// A thin POSIX file handle: open, read, write, seek, size and truncate, nothing more.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class FileAccess { ReadOnly, ReadWrite };
enum class SeekFrom { Begin, Current, End };

class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    /// Opens an existing file; false when it is missing, not a regular file or the access is refused.
    bool OpenExisting(const std::string& path, FileAccess access);
    /// Closes the handle when one is open.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    /// Reads up to count bytes, fewer only at the end of the file; -1 on failure.
    std::int64_t Read(void* buffer, std::size_t count);
    /// Writes all count bytes; the number written, or -1 on failure.
    std::int64_t Write(const void* buffer, std::size_t count);
    /// Moves the position; the new position from the start, or -1 on failure.
    std::int64_t Seek(std::int64_t offset, SeekFrom from);
    /// The current position, or -1 on failure.
    std::int64_t Tell() const;
    /// The file's length in bytes, or -1 on failure.
    std::int64_t Size() const;
    /// Cuts or extends the file to the given length; false on failure.
    bool Truncate(std::int64_t length);

private:
    int fd_ = -1;
};

} // namespace platform
