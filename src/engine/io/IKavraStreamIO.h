#pragma once
// A stream that reads and writes one file, with the file operations the save slots need.

#include "engine/io/IKavraStreamReader.h"
#include "engine/io/IKavraStreamWriter.h"

#include <memory>
#include <string>

namespace Kavra::IO::StreamIO {

/// One implementation answers both sides: the reader's and the writer's operations of the same
/// name reach the same body. Calls through this interface use the reader's declarations.
class IKavraStreamIO : public IKavraStreamReader, public IKavraStreamWriter {
public:
    using IKavraStreamReader::Close;
    using IKavraStreamReader::GetSize;
    using IKavraStreamReader::IsOpen;
    using IKavraStreamReader::Open;
    using IKavraStreamReader::Seek;
    using IKavraStreamReader::SeekBegin;
    using IKavraStreamReader::SeekEnd;
    using IKavraStreamReader::SeekRelative;
    using IKavraStreamReader::Tell;

    /// A new, closed stream of the same kind.
    virtual std::shared_ptr<IKavraStreamIO> CreateStream() = 0;
    /// Creates the file or empties it, then closes it; false when it cannot be created.
    virtual bool CreateEmptyFile(const std::string& path) = 0;
    /// True when no file is at the path afterwards (also when none was there).
    virtual bool RemoveFile(const std::string& path) = 0;
    /// Reads a zero-terminated text from the position and places the stream after its zero;
    /// false when closed, on a read failure or when the file ends before a zero byte.
    virtual bool ReadLine(std::string& text) = 0;
    /// Writes the text's bytes, and its terminating zero when asked.
    virtual bool WriteString(const std::string& text, bool withTerminator) = 0;
    /// Ends the file at the current position; false when closed or on failure.
    virtual bool Truncate() = 0;
};

} // namespace Kavra::IO::StreamIO
