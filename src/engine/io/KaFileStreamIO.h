#pragma once
// A file read and written through the engine's stream interfaces.

#include "engine/io/IKavraStreamIO.h"
#include "engine/thread/KaCriticalSection.h"
#include "platform/File.h"

#include <memory>
#include <string>

namespace Kavra::IO::StreamIO {

/// Open and Close run under the object's own critical section; the other operations take no
/// lock, so one thread at a time uses a stream.
class KaFileStreamIO : public IKavraStreamIO {
public:
    KaFileStreamIO() = default;
    ~KaFileStreamIO() noexcept override;

    /// Opens an existing file for reading and writing (a relative path lies in the base directory);
    /// false when already open, when the file is missing or read-only.
    bool Open(const std::string& path) override;
    /// Opens an existing file for reading only, as content files are; false as for Open.
    bool OpenReadOnly(const std::string& path);
    void Close() override;
    bool IsOpen() const override;
    /// The path exactly as passed to the open; empty while closed.
    std::string GetName() const override;
    /// The low 32 bits of the file's length; 0 when closed or on failure.
    std::uint32_t GetSize() const override;

    /// A count of 0 reads the whole file size (false when that is 0).
    bool ReadVector(std::vector<std::uint8_t>& bytes, std::uint32_t count,
                    std::uint32_t* read) override;
    /// True when at least one byte was read; a short read near the end is still true.
    bool Read(void* buffer, std::uint32_t count, std::uint32_t* read) override;
    bool WriteVector(const std::vector<std::uint8_t>& bytes, std::uint32_t limit,
                     std::uint32_t* written) override;
    /// False when closed, for a count of 0 or when the write fails.
    bool Write(const void* buffer, std::uint32_t count, std::uint32_t* written) override;

    bool Seek(std::uint32_t position) override;
    bool Tell(std::uint32_t* position) override;
    bool SeekRelative(std::int32_t distance) override;
    bool SeekBegin() override;
    bool SeekEnd() override;
    /// The position equals the file's length.
    bool IsEOF() override;

    std::shared_ptr<IKavraStreamIO> CreateStream() override;
    bool CreateEmptyFile(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool ReadLine(std::string& text) override;
    bool WriteString(const std::string& text, bool withTerminator) override;
    bool Truncate() override;

private:
    bool OpenWith(const std::string& path, platform::FileAccess access);
    bool SeekTo(std::int64_t offset, platform::SeekFrom from);

    Kavra::Thread::KaCriticalSection lock_;
    std::string name_;
    platform::File file_;
};

} // namespace Kavra::IO::StreamIO
