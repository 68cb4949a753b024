#pragma once
// The engine's input-stream interface: files, memory blocks and archive entries.

#include <cstdint>
#include <string>
#include <vector>

namespace Kavra::IO::StreamIO {

/// Sizes and positions are 32-bit byte counts; every operation reports failure by its result.
class IKavraStreamReader {
public:
    virtual ~IKavraStreamReader() = default;

    /// Opens the stream by name; false when it cannot be opened (the stream stays closed).
    virtual bool Open(const std::string& name) = 0;
    /// Closes the stream; harmless when it is closed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    /// A copy of the stream's name; empty for streams without one.
    virtual std::string GetName() const = 0;
    /// The stream's length in bytes; 0 when closed.
    virtual std::uint32_t GetSize() const = 0;
    /// Resizes the vector to count bytes and reads into it; what a count of 0 means depends on the stream.
    virtual bool ReadVector(std::vector<std::uint8_t>& bytes, std::uint32_t count,
                            std::uint32_t* read) = 0;
    /// Reads up to count bytes; stores the number read when asked; false when nothing could be read.
    virtual bool Read(void* buffer, std::uint32_t count, std::uint32_t* read) = 0;
    /// Places the stream at the position from its start; false when that is not possible.
    virtual bool Seek(std::uint32_t position) = 0;
    /// The position from the start; false when the stream cannot tell.
    virtual bool Tell(std::uint32_t* position) = 0;
    /// Moves the position by the distance; false when that is not possible.
    virtual bool SeekRelative(std::int32_t distance) = 0;
    virtual bool SeekBegin() = 0;
    virtual bool SeekEnd() = 0;
    virtual bool IsEOF() = 0;
};

} // namespace Kavra::IO::StreamIO
