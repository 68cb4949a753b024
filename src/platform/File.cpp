/*
 * Wraps one POSIX descriptor, with -1 standing for closed, and has a single owner at a time. Reads
 * and writes loop until the count is met, because the system may transfer less per call, and calls
 * interrupted by a signal are repeated.
 */
#include "platform/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Emptying the source keeps its destructor from closing the descriptor that moved here.
File::File(File&& other) noexcept : fd_(other.fd_)
{
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept
{
    // Without this test, a self-move would close the file and lose the descriptor.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

File::~File()
{
    Close();
}

bool File::OpenExisting(const std::string& path, FileAccess access)
{
    // The old file is closed before the attempt, so a failed open leaves the handle closed.
    Close();
    const int flags = (access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    int fd;
    do {
        fd = ::open(path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // A directory opens read-only on POSIX; a stream over it is of no use to anyone.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void File::Close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::int64_t File::Read(void* buffer, std::size_t count)
{
    if (fd_ < 0)
        return -1;
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd_, out + done, count - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Bytes read before the error are not reported, although the file position has moved
            // past them.
            return -1;
        }
        // Zero bytes means the end of the file: asking for 100 with 30 left answers 30.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t File::Write(const void* buffer, std::size_t count)
{
    if (fd_ < 0)
        return -1;
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(fd_, in + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<std::size_t>(put);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t File::Seek(std::int64_t offset, SeekFrom from)
{
    if (fd_ < 0)
        return -1;
    // The order must match SeekFrom, whose values index this table.
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    return ::lseek(fd_, offset, kWhence[static_cast<int>(from)]);
}

std::int64_t File::Tell() const
{
    if (fd_ < 0)
        return -1;
    // Moving by 0 from the current position reports it without changing it.
    return ::lseek(fd_, 0, SEEK_CUR);
}

std::int64_t File::Size() const
{
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0)
        return -1;
    return info.st_size;
}

bool File::Truncate(std::int64_t length)
{
    return fd_ >= 0 && length >= 0 && ::ftruncate(fd_, length) == 0;
}

} // namespace platform
