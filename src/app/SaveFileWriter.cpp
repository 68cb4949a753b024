#include "app/SaveFileWriter.h"

#include "engine/io/KaFileStreamIO.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kavra::IO::StreamIO::IKavraStreamIO;
using Kavra::IO::StreamIO::KaFileStreamIO;

/// Forces the written file, or a directory's entries, to disk. The file stream has no flush
/// of its own, and any descriptor of a file flushes all of its data.
bool SyncToDisk(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

std::string DirectoryOf(const std::string& path)
{
    const auto directory = std::filesystem::path(path).parent_path();
    return directory.empty() ? "." : directory.string();
}

// A file the player made private stays private once replaced.
bool KeepPermissions(const std::string& target, const std::string& temp)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0)
        return true; // nothing to keep
    return ::chmod(temp.c_str(), status.st_mode & 07777) == 0;
}

} // namespace

bool SaveFileWriter::Replace(const std::string& target, const std::string& temp,
                             std::span<const std::uint8_t> bytes)
{
    KaFileStreamIO stream;
    if (!stream.RemoveFile(temp) || !stream.CreateEmptyFile(temp) || !stream.Open(temp))
        return false;
    const bool written = WriteAll(stream, bytes);
    stream.Close();
    if (!written || !KeepPermissions(target, temp) || !SyncToDisk(temp, 0) ||
        std::rename(temp.c_str(), target.c_str()) != 0) {
        stream.RemoveFile(temp);
        return false;
    }
    // Makes the rename itself durable; it has happened already, so this cannot fail the save.
    SyncToDisk(DirectoryOf(target), O_DIRECTORY);
    return true;
}

bool SaveFileWriter::WriteAll(IKavraStreamIO& stream, std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t kMaxWrite = std::numeric_limits<std::uint32_t>::max();
    while (!bytes.empty()) {
        const auto count = static_cast<std::uint32_t>(std::min(bytes.size(), kMaxWrite));
        std::uint32_t written = 0;
        if (!stream.Write(bytes.data(), count, &written) || written != count)
            return false;
        bytes = bytes.subspan(count);
    }
    return true;
}
