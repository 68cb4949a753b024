/*
 * Implements the engine's reading and writing stream on one platform file. Open and OpenReadOnly
 * both go through OpenWith, and reads, writes and seeks then share the file's single position.
 * Negative results from the file become false, or a size of 0. Opening and closing hold lock_; the
 * other operations do not take it. CreateEmptyFile and RemoveFile work on a path alone and leave
 * the open file out of it.
 */
#include "engine/io/KaFileStreamIO.h"

#include "engine/system/PathUtility.h"
#include "engine/thread/KaCriticalSection.h"

#include <cstring>

namespace Kavra::IO::StreamIO {

namespace {
constexpr std::uint32_t kLineBlock = 256; // bytes read per step while looking for a zero
}

KaFileStreamIO::~KaFileStreamIO() noexcept
{
    Close();
}

bool KaFileStreamIO::Open(const std::string& path)
{
    return OpenWith(path, platform::FileAccess::ReadWrite);
}

bool KaFileStreamIO::OpenReadOnly(const std::string& path)
{
    return OpenWith(path, platform::FileAccess::ReadOnly);
}

// An already open stream refuses and keeps its present file and name. The name is stored as the
// caller gave it, not in its normalized form.
bool KaFileStreamIO::OpenWith(const std::string& path, platform::FileAccess access)
{
    Kavra::Thread::KaCriticalLock hold(lock_);
    // Relative paths mean the base directory, whatever the current directory is by now.
    if (file_.IsOpen() || !file_.OpenExisting(System::NormalizePath(path), access))
        return false;
    name_ = path;
    return true;
}

void KaFileStreamIO::Close()
{
    Kavra::Thread::KaCriticalLock hold(lock_);
    if (file_.IsOpen()) {
        file_.Close();
        name_.clear();
    }
}

bool KaFileStreamIO::IsOpen() const
{
    return file_.IsOpen();
}

std::string KaFileStreamIO::GetName() const
{
    return name_;
}

std::uint32_t KaFileStreamIO::GetSize() const
{
    const std::int64_t size = file_.Size();
    return size < 0 ? 0 : static_cast<std::uint32_t>(size);
}

bool KaFileStreamIO::ReadVector(std::vector<std::uint8_t>& bytes, std::uint32_t count,
                                std::uint32_t* read)
{
    if (!file_.IsOpen())
        return false;
    // A count of 0 asks for the length of the whole file, not for what is left of it. At position
    // 40 of a 100-byte file the vector gets 100 bytes but at most 60 are read; it is not shrunk,
    // so the number read tells how many are valid.
    if (count == 0)
        count = GetSize();
    if (count == 0)
        return false;
    bytes.resize(count);
    return Read(bytes.data(), count, read);
}

bool KaFileStreamIO::Read(void* buffer, std::uint32_t count, std::uint32_t* read)
{
    if (!file_.IsOpen())
        return false;
    const std::int64_t got = file_.Read(buffer, count);
    if (got < 0)
        return false;
    if (read)
        *read = static_cast<std::uint32_t>(got);
    // At the end of the file the number read is stored as 0 and the result is false; after a
    // failed read the caller's number is left untouched.
    return got > 0;
}

bool KaFileStreamIO::WriteVector(const std::vector<std::uint8_t>& bytes, std::uint32_t limit,
                                 std::uint32_t* written)
{
    if (!file_.IsOpen() || bytes.empty())
        return false;
    std::uint32_t count = static_cast<std::uint32_t>(bytes.size());
    // Ten bytes with limit 4 write 4; with limit 20 or 0 they write all 10.
    if (limit != 0 && count >= limit)
        count = limit;
    return Write(bytes.data(), count, written);
}

bool KaFileStreamIO::Write(const void* buffer, std::uint32_t count, std::uint32_t* written)
{
    if (!file_.IsOpen() || count == 0)
        return false;
    const std::int64_t put = file_.Write(buffer, count);
    if (put < 0)
        return false;
    if (written)
        *written = static_cast<std::uint32_t>(put);
    // A write that stored fewer bytes than asked also gives true, so only the number written shows
    // it.
    return true;
}

bool KaFileStreamIO::SeekTo(std::int64_t offset, platform::SeekFrom from)
{
    return file_.IsOpen() && file_.Seek(offset, from) >= 0;
}

bool KaFileStreamIO::Seek(std::uint32_t position)
{
    // The unsigned position widens to 64 bits, so values above 2147483647 stay positive.
    return SeekTo(position, platform::SeekFrom::Begin);
}

bool KaFileStreamIO::Tell(std::uint32_t* position)
{
    const std::int64_t at = file_.Tell();
    if (at < 0)
        return false;
    if (position)
        *position = static_cast<std::uint32_t>(at);
    return true;
}

bool KaFileStreamIO::SeekRelative(std::int32_t distance)
{
    return SeekTo(distance, platform::SeekFrom::Current);
}

bool KaFileStreamIO::SeekBegin()
{
    return SeekTo(0, platform::SeekFrom::Begin);
}

bool KaFileStreamIO::SeekEnd()
{
    return SeekTo(0, platform::SeekFrom::End);
}

bool KaFileStreamIO::IsEOF()
{
    std::uint32_t position = 0;
    // An empty file is at its end from the start; when the position cannot be told the answer is
    // false.
    return Tell(&position) && position == GetSize();
}

std::shared_ptr<IKavraStreamIO> KaFileStreamIO::CreateStream()
{
    return std::make_shared<KaFileStreamIO>();
}

bool KaFileStreamIO::CreateEmptyFile(const std::string& path)
{
    return System::CreateEmptyFile(path);
}

bool KaFileStreamIO::RemoveFile(const std::string& path)
{
    return System::RemoveFile(path);
}

bool KaFileStreamIO::ReadLine(std::string& text)
{
    if (!file_.IsOpen())
        return false;
    text.clear();
    std::uint32_t start = 0;
    // The start is needed twice: to go back on failure and to work out where the text ends.
    if (!Tell(&start))
        return false;
    char block[kLineBlock];
    for (;;) {
        std::uint32_t got = 0;
        if (!Read(block, kLineBlock, &got)) {
            // The file ended or failed before a zero byte, so the position returns to where the
            // call began; the text keeps the bytes gathered so far.
            Seek(start);
            return false;
        }
        const void* zero = std::memchr(block, 0, got);
        if (zero) {
            const auto length = static_cast<std::uint32_t>(static_cast<const char*>(zero) - block);
            text.append(block, length);
            // The block usually reaches past the zero, so the position is set back: a text of 3
            // bytes starting at 100 leaves the stream at 104.
            return Seek(start + static_cast<std::uint32_t>(text.size()) + 1);
        }
        text.append(block, got);
    }
}

bool KaFileStreamIO::WriteString(const std::string& text, bool withTerminator)
{
    // c_str() guarantees a zero after the last character, so counting one byte more writes the
    // terminator. An empty text without terminator gives count 0, which Write answers with false.
    const auto count = static_cast<std::uint32_t>(text.size() + (withTerminator ? 1 : 0));
    return Write(text.c_str(), count, nullptr);
}

bool KaFileStreamIO::Truncate()
{
    const std::int64_t at = file_.Tell();
    // Writing shorter content over a file and then calling this removes the old tail.
    return at >= 0 && file_.Truncate(at);
}

} // namespace Kavra::IO::StreamIO
