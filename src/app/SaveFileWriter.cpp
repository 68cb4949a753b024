#include "app/SaveFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr mode_t kFileMode = 0644;

/// Makes the rename itself durable; a directory that cannot be opened is no failure, the
/// rename has already happened.
void SyncDirectoryOf(const std::string& path)
{
    auto directory = std::filesystem::path(path).parent_path();
    if (directory.empty())
        directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool SaveFileWriter::Replace(const std::string& target, const std::string& temp,
                             std::span<const std::uint8_t> bytes)
{
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written)
        return false;
    if (std::rename(temp.c_str(), target.c_str()) != 0)
        return false;
    SyncDirectoryOf(target);
    return true;
}

bool SaveFileWriter::WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}
