#pragma once
// The engine's output-stream interface.

#include <cstdint>
#include <string>
#include <vector>

namespace Kavra::IO::StreamIO {

class IKavraStreamWriter {
public:
    virtual ~IKavraStreamWriter() = default;

    /// Opens the stream by name; false when it cannot be opened.
    virtual bool Open(const std::string& name) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    /// The stream's length in bytes; 0 when closed.
    virtual std::uint32_t GetSize() const = 0;
    /// Writes the whole range, or only its first limit bytes when the limit is not 0 and the
    /// range is at least that long; false when closed, the range is empty or the write fails.
    virtual bool WriteVector(const std::vector<std::uint8_t>& bytes, std::uint32_t limit,
                             std::uint32_t* written) = 0;
    /// Writes count bytes; stores the number written when asked; false when nothing is written.
    virtual bool Write(const void* buffer, std::uint32_t count, std::uint32_t* written) = 0;
    virtual bool Seek(std::uint32_t position) = 0;
    virtual bool Tell(std::uint32_t* position) = 0;
    virtual bool SeekRelative(std::int32_t distance) = 0;
    virtual bool SeekBegin() = 0;
    virtual bool SeekEnd() = 0;
};

} // namespace Kavra::IO::StreamIO
