/*
 * Presents a window of another stream as a stream of its own, with positions counted from
 * firstByte_ and bytes unmasked as they are read. The current position lives only in the source,
 * so whatever else moves that source moves this stream too. Attach must succeed first; before it
 * and after Close, reads and seeks fail.
 */
#include "engine/file_archiver/KaFileStream.h"

#include "engine/file_archiver/KaArchiveManager.h"

#include <limits>

namespace Kavra::FileArchiver {

KaFileStream::~KaFileStream()
{
    Close();
}

bool KaFileStream::Attach(std::shared_ptr<IO::StreamIO::IKavraStreamReader> source,
                          std::uint32_t firstByte, std::uint32_t size, std::uint32_t limit,
                          std::uint8_t scrambleMask)
{
    // Closing first means a failed attach leaves the stream closed, not on its old source.
    Close();
    if (!source || !source->Seek(firstByte))
        return false;
    source_ = std::move(source);
    firstByte_ = firstByte;
    size_ = size;
    limit_ = limit;
    scrambleMask_ = scrambleMask;
    open_ = true;
    return true;
}

bool KaFileStream::Open(const std::string&)
{
    return false;
}

void KaFileStream::Close()
{
    source_.reset();
    open_ = false;
    firstByte_ = size_ = limit_ = 0;
    scrambleMask_ = 0;
}

bool KaFileStream::IsOpen() const
{
    return open_;
}

std::string KaFileStream::GetName() const
{
    return {};
}

std::uint32_t KaFileStream::GetSize() const
{
    return open_ ? size_ : 0;
}

bool KaFileStream::ReadVector(std::vector<std::uint8_t>&, std::uint32_t, std::uint32_t*)
{
    return false;
}

bool KaFileStream::Read(void* buffer, std::uint32_t count, std::uint32_t* read)
{
    if (!open_)
        return false;
    std::uint32_t position = 0;
    if (!source_->Tell(&position) || position < firstByte_)
        return false;
    // Reads end at limit_, the stored bytes; size_ can be the inflated length. The 64-bit sum
    // cannot wrap.
    const std::uint64_t end = std::uint64_t(firstByte_) + limit_;
    // At the end a read fails and leaves *read untouched, instead of succeeding with 0 bytes.
    if (position >= end)
        return false;
    const std::uint64_t left = end - position;
    if (count > left)
        count = static_cast<std::uint32_t>(left);
    std::uint32_t got = 0;
    if (!source_->Read(buffer, count, &got))
        return false;
    // The mask does not depend on position, so a read may start at any byte.
    if (scrambleMask_ != 0)
        XorArchiveBytes(buffer, got, scrambleMask_);
    if (read)
        *read = got;
    return true;
}

bool KaFileStream::Seek(std::uint32_t position)
{
    // position == size_ is allowed; SeekEnd relies on it.
    if (!open_ || position > size_)
        return false;
    const std::uint64_t target = std::uint64_t(firstByte_) + position;
    if (target > std::numeric_limits<std::uint32_t>::max())
        return false;
    return source_->Seek(static_cast<std::uint32_t>(target));
}

bool KaFileStream::Tell(std::uint32_t* position)
{
    std::uint32_t at = 0;
    if (!open_ || !source_->Tell(&at) || at < firstByte_)
        return false;
    if (position)
        *position = at - firstByte_;
    return true;
}

bool KaFileStream::SeekRelative(std::int32_t distance)
{
    std::uint32_t at = 0;
    if (!Tell(&at))
        return false;
    // Signed 64-bit keeps a move before the start negative: 10 with distance -20 gives -10 and is
    // refused.
    const std::int64_t target = std::int64_t(at) + distance;
    if (target < 0 || target > std::int64_t(size_))
        return false;
    return Seek(static_cast<std::uint32_t>(target));
}

bool KaFileStream::SeekBegin()
{
    return Seek(0);
}

bool KaFileStream::SeekEnd()
{
    return Seek(size_);
}

bool KaFileStream::IsEOF()
{
    return source_ && source_->IsEOF();
}

} // namespace Kavra::FileArchiver
