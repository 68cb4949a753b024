#pragma once
// The bytes of one archive entry, held the way the archive keeps them: an entry read on its
// own (an archive compressed entry by entry) belongs to this object and goes with it; an
// entry of a block held in memory is only lent and stays the archive's.

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace Kavra::FileArchiver {

class ArchiveEntryBytes {
public:
    /// No bytes.
    ArchiveEntryBytes() = default;
    /// Takes a malloc block that is freed with this object.
    static ArchiveEntryBytes Owned(std::uint8_t* bytes, std::uint32_t size) { return {bytes, size, true}; }
    /// Lends bytes that the archive keeps.
    static ArchiveEntryBytes Lent(const std::uint8_t* bytes, std::uint32_t size)
    {
        return {const_cast<std::uint8_t*>(bytes), size, false};
    }

    ArchiveEntryBytes(ArchiveEntryBytes&& other) noexcept
        : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)),
          owned_(std::exchange(other.owned_, false))
    {
    }
    ArchiveEntryBytes& operator=(ArchiveEntryBytes&& other) noexcept
    {
        if (this != &other) {
            Free();
            bytes_ = std::exchange(other.bytes_, nullptr);
            size_ = std::exchange(other.size_, 0);
            owned_ = std::exchange(other.owned_, false);
        }
        return *this;
    }
    ArchiveEntryBytes(const ArchiveEntryBytes&) = delete;
    ArchiveEntryBytes& operator=(const ArchiveEntryBytes&) = delete;
    ~ArchiveEntryBytes() { Free(); }

    /// The first byte; null when the entry could not be read.
    const std::uint8_t* Data() const { return bytes_; }
    /// The entry's size; 0 when it could not be read.
    std::uint32_t Size() const { return bytes_ ? size_ : 0; }
    explicit operator bool() const { return bytes_ != nullptr; }
    /// Whether the bytes go with this object (else the archive keeps them).
    bool IsOwned() const { return owned_; }

private:
    ArchiveEntryBytes(std::uint8_t* bytes, std::uint32_t size, bool owned) : bytes_(bytes), size_(size), owned_(owned) {}
    void Free()
    {
        if (owned_)
            std::free(bytes_);
    }

    std::uint8_t* bytes_ = nullptr;
    std::uint32_t size_ = 0;
    bool owned_ = false;
};

} // namespace Kavra::FileArchiver
