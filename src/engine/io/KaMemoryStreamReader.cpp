/*
 * Serves reads from a caller's memory block by moving a cursor over it. OpenMemory and Close set
 * the pointer, the size and the cursor together. The reads and seeks then keep the cursor between
 * 0 and the size, so the bounds checks can subtract one from the other without wrapping.
 */
#include "engine/io/KaMemoryStreamReader.h"

#include <cstring>

namespace Kavra {

KaMemoryStreamReader::KaMemoryStreamReader(const void* data, std::uint32_t size)
{
    OpenMemory(data, size);
}

bool KaMemoryStreamReader::Open(const std::string&)
{
    return false;
}

bool KaMemoryStreamReader::OpenMemory(const void* data, std::uint32_t size)
{
    data_ = static_cast<const std::uint8_t*>(data);
    size_ = size;
    position_ = 0;
    return true;
}

void KaMemoryStreamReader::Close()
{
    data_ = nullptr;
    size_ = 0;
    position_ = 0;
}

bool KaMemoryStreamReader::IsOpen() const
{
    return data_ != nullptr;
}

std::string KaMemoryStreamReader::GetName() const
{
    return {};
}

std::uint32_t KaMemoryStreamReader::GetSize() const
{
    return size_;
}

bool KaMemoryStreamReader::ReadVector(std::vector<std::uint8_t>& bytes, std::uint32_t count,
                                      std::uint32_t* read)
{
    // Compares with the bytes left, since position_ + count could overflow 32 bits: at position 90
    // of 100, a count of 11 exceeds the 10 left. Testing before the resize leaves the vector as it
    // was on failure.
    if (count == 0 || count > size_ - position_)
        return false;
    bytes.resize(count);
    return Read(bytes.data(), count, read);
}

bool KaMemoryStreamReader::Read(void* buffer, std::uint32_t count, std::uint32_t* read)
{
    if (count > size_ - position_)
        return false;
    // On a closed reader a count of 0 passes the check above with data_ null, and memcpy must not
    // be given a null pointer.
    if (count != 0)
        std::memcpy(buffer, data_ + position_, count);
    position_ += count;
    if (read)
        *read = count;
    return true;
}

bool KaMemoryStreamReader::Seek(std::uint32_t position)
{
    if (position > size_)
        return false;
    position_ = position;
    return true;
}

bool KaMemoryStreamReader::Tell(std::uint32_t* position)
{
    if (position)
        *position = position_;
    return true;
}

bool KaMemoryStreamReader::SeekRelative(std::int32_t distance)
{
    // The 64-bit sum can go below zero: from position 4, a distance of -5 gives -1 and is refused.
    const std::int64_t target = std::int64_t(position_) + distance;
    if (target < 0 || target > size_)
        return false;
    position_ = static_cast<std::uint32_t>(target);
    return true;
}

bool KaMemoryStreamReader::SeekBegin()
{
    position_ = 0;
    return true;
}

bool KaMemoryStreamReader::SeekEnd()
{
    position_ = size_;
    return true;
}

bool KaMemoryStreamReader::IsEOF()
{
    return position_ >= size_;
}

} // namespace Kavra
