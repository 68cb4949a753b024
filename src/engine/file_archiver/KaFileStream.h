#pragma once
// One entry of a data archive, read through the engine's reader interface.

#include "engine/io/IKavraStreamReader.h"

#include <cstdint>
#include <memory>

namespace Kavra::FileArchiver {

class KaArchiveManager;

/// Made only by KaArchiveManager. It keeps its source alive (a file of its own, a block of the
/// archive or the parent archive's entry stream) but not the archive: it must not outlive the
/// KaArchiveManager that made it when it reads one of that archive's blocks.
class KaFileStream : public IO::StreamIO::IKavraStreamReader {
public:
    KaFileStream() = default;
    ~KaFileStream() override;

    /// Always false: entries are opened by their archive.
    bool Open(const std::string& name) override;
    /// Closes and releases the source.
    void Close() override;
    bool IsOpen() const override;
    /// Always empty.
    std::string GetName() const override;
    /// The entry's size; 0 when closed.
    std::uint32_t GetSize() const override;
    /// Always false: not offered for entries.
    bool ReadVector(std::vector<std::uint8_t>& bytes, std::uint32_t count,
                    std::uint32_t* read) override;
    /// Reads up to count bytes, never past the entry's stored bytes, descrambled when the archive
    /// is scrambled; false when closed, at the entry's end or when the source fails.
    bool Read(void* buffer, std::uint32_t count, std::uint32_t* read) override;
    /// False when closed or beyond the entry's size (the size itself is allowed).
    bool Seek(std::uint32_t position) override;
    /// The position from the entry's first byte.
    bool Tell(std::uint32_t* position) override;
    bool SeekRelative(std::int32_t distance) override;
    bool SeekBegin() override;
    bool SeekEnd() override;
    /// The source's end: for an entry of an archive file, the end of that file, not of the entry.
    bool IsEOF() override;

private:
    friend class KaArchiveManager;

    /// Reads the entry from firstByte of the source; at most limit bytes can be read from there.
    /// Every byte read is XORed with the scramble mask (0 for plain bytes). False (and closed) when the source
    /// cannot be placed at the first byte.
    bool Attach(std::shared_ptr<IO::StreamIO::IKavraStreamReader> source, std::uint32_t firstByte,
                std::uint32_t size, std::uint32_t limit, std::uint8_t scrambleMask);

    std::shared_ptr<IO::StreamIO::IKavraStreamReader> source_;
    bool open_ = false;
    std::uint32_t firstByte_ = 0;
    std::uint32_t size_ = 0;
    std::uint32_t limit_ = 0;
    std::uint8_t scrambleMask_ = 0;
};

} // namespace Kavra::FileArchiver
