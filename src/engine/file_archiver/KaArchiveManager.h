#pragma once
// One open data archive ("KFA0", version 2): from a file, a memory block or an entry of a parent
// archive. Entries are read by index or found by name; stored, compressed one by one or solid.

#include "engine/file_archiver/ArchiveEntryBytes.h"
#include "engine/file_archiver/KaFileStream.h"
#include "engine/io/IKavraStreamReader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kavra::FileArchiver {

/// The data file every content file is read from, beside the executable.
inline constexpr char kDataArchiveName[] = "morvandel4.dat";
/// The key byte the game's openers pass; archives are scrambled with this key and kScrambleFixedByte.
inline constexpr std::uint8_t kArchiveKeyByte = 0x4B;
/// The engine's own part of the scrambling, the same for every archive. Scrambling only hides the
/// bytes from a casual look; it protects nothing.
inline constexpr std::uint8_t kScrambleFixedByte = 0xA7;

/// The file layout, shared with the archive writer.
namespace Format {
inline constexpr char kMagic[4] = {'K', 'F', 'A', '0'};
inline constexpr std::uint16_t kVersion = 2;
inline constexpr std::uint32_t kHeaderSize = 12;
inline constexpr std::uint32_t kRecordSize = 12;
inline constexpr std::uint32_t kNameSize = 128;
inline constexpr std::uint32_t kFlagScrambled = 1u << 0;
inline constexpr std::uint32_t kFlagCompressedEach = 1u << 2;
inline constexpr std::uint32_t kFlagSolid = 1u << 3; // wins over kFlagCompressedEach
inline constexpr std::uint32_t kFlagNames = 1u << 4;
} // namespace Format

/// No lock: reads through ReadEntry and OpenEntry are independent per call, but the opens and
/// PreloadAll use the archive's own source and must not run beside other reads of the archive.
class KaArchiveManager {
public:
    enum class SourceKind : std::uint8_t { File = 0, Memory = 1, Parent = 2 };

    struct Record {
        std::uint32_t size = 0;     // inflated length
        std::uint32_t offset = 0;   // where the stored bytes start in the source
        std::uint32_t reserved = 0;
    };

    KaArchiveManager();
    KaArchiveManager(const KaArchiveManager&) = delete;
    KaArchiveManager& operator=(const KaArchiveManager&) = delete;
    virtual ~KaArchiveManager();

    /// Opens the archive file read-only. False when already open, when the file cannot be opened
    /// or does not hold a whole, consistent archive. A null key means key byte 0.
    bool OpenFromFile(const std::string& path, const std::uint8_t* key);
    /// Reads the archive from a block the caller keeps alive while the archive is open.
    bool OpenFromMemory(const void* data, std::uint32_t size, const std::uint8_t* key);
    /// Opens the parent's entry of that name as an archive; the parent must stay open longer.
    bool OpenFromArchive(KaArchiveManager* parent, const std::string& name, const std::uint8_t* key);
    /// Releases the source, the table, the names and every block.
    void Close();
    bool IsOpen() const { return open_; }

    /// Reads every entry that has no block and a size other than 0 into a block of its own,
    /// inflating entries that are compressed one by one; false when one cannot be read (the
    /// blocks read before it stay).
    bool PreloadAll();
    /// The entry's preloaded block, lent (null when it has none or the index is not an entry);
    /// stores the entry's size when the index is an entry.
    const std::uint8_t* GetEntryData(std::uint32_t index, std::uint32_t* size) const;
    /// A malloc block with the entry's whole data, inflated and descrambled; the caller frees it.
    /// Null when the index is not an entry, for a size-0 entry or when reading or inflating fails.
    std::uint8_t* ReadEntry(std::uint32_t index, std::uint32_t* size);
    /// A stream of its own over the entry's stored bytes (descrambled, never inflated); null when
    /// the index is not an entry or the entry's source cannot be opened.
    std::unique_ptr<KaFileStream> OpenEntry(std::uint32_t index);
    /// OpenEntry for the first entry (lowest index) whose name is exactly the text; null when the
    /// archive has no names or no name matches.
    std::unique_ptr<KaFileStream> findAndOpenEntry(const std::string& name);

    std::uint32_t GetEntryCount() const { return open_ ? header_.count : 0; }
    /// The entry's name as stored (Shift-JIS); empty when the archive has no names, the index
    /// is not an entry or the name lacks its closing zero.
    std::string GetEntryName(std::uint32_t index) const;
    /// The entry's inflated size; 0 when the index is not an entry.
    std::uint32_t GetEntrySize(std::uint32_t index) const { return IsEntry(index) ? table_[index].size : 0; }
    std::uint32_t GetFlags() const { return header_.flags; }
    bool IsSolid() const { return header_.flags & Format::kFlagSolid; }
    /// Entries compressed one by one (not solid).
    bool IsCompressedEach() const { return !IsSolid() && (header_.flags & Format::kFlagCompressedEach); }
    bool IsScrambled() const { return header_.flags & Format::kFlagScrambled; }
    bool HasNames() const { return header_.flags & Format::kFlagNames; }
    /// The file path, or the entry name in the parent; empty for a memory archive.
    const std::string& GetName() const { return name_; }
    SourceKind GetSourceKind() const { return kind_; }

private:
    struct Header {
        std::uint32_t magic = 0;
        std::uint16_t version = 0;
        std::uint16_t count = 0;
        std::uint32_t flags = 0;
    };
    struct FreeBlock {
        void operator()(std::uint8_t* block) const;
    };
    using Block = std::unique_ptr<std::uint8_t, FreeBlock>;
    using NameBlock = std::array<char, Format::kNameSize>;
    struct Entry {
        std::unique_ptr<NameBlock> name;
        const std::uint8_t* data = nullptr; // in ownBlock, or in the solid block
        Block ownBlock;
    };

    bool OpenCommon();
    bool ReadHeader();
    bool ReadTable();
    bool TableFitsSource() const;
    bool InflateSolid();
    bool IsEntry(std::uint32_t index) const;
    int FindEntry(const std::string& name) const;
    std::uint32_t StoredLength(std::uint32_t index) const;
    /// The entry's stored bytes read through the archive's own source, descrambled.
    Block ReadStoredBytes(std::uint32_t index, std::uint32_t length);
    /// The entry compressed on its own, inflated from the archive's own source.
    Block InflateStored(std::uint32_t index);
    std::uint8_t ScrambleMask() const;

    std::shared_ptr<IO::StreamIO::IKavraStreamReader> source_;
    bool open_ = false;
    std::string name_;
    std::uint8_t key_ = 0;
    Header header_;
    std::vector<Record> table_; // count + 1 records; the last ends the last entry
    std::vector<Entry> entries_;
    Block solidBlock_;
    SourceKind kind_ = SourceKind::File;
    KaArchiveManager* parent_ = nullptr;
};

/// XORs each byte with the key byte and kScrambleFixedByte; returns the count. Scrambling and
/// descrambling are the same operation.
std::uint32_t descrambleArchiveBytes(void* bytes, std::uint32_t count, std::uint8_t key);
/// XORs each byte with the mask (key byte XOR kScrambleFixedByte); the loop behind the above.
void XorArchiveBytes(void* bytes, std::uint32_t count, std::uint8_t mask);

/// The process-wide data archive; the game manager opens it from kDataArchiveName.
KaArchiveManager& GetDataArchive();
/// Closes the archive when open and deletes it (for archives made with new, as OpenSubArchive does).
void ReleaseArchive(KaArchiveManager* archive);
/// A new archive over the data archive's entry of that name, or null (nothing left behind).
KaArchiveManager* OpenSubArchive(const std::string& name, const std::uint8_t* key);
/// The entry's bytes: for an archive compressed one by one a copy they own; otherwise lent
/// from the archive's block in memory. Empty without an archive, for an index past the table
/// and for an archive not held in memory.
ArchiveEntryBytes ReadArchiveData(KaArchiveManager* archive, std::uint32_t index);

} // namespace Kavra::FileArchiver
