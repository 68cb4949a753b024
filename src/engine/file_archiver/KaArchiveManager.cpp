#include "engine/file_archiver/KaArchiveManager.h"

#include "engine/io/KaFileStreamIO.h"
#include "engine/io/KaMemoryStreamReader.h"
#include "platform/ByteReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

namespace Kavra::FileArchiver {

namespace {

using IO::StreamIO::IKavraStreamReader;

// Deflate cannot make one stored byte stand for more than about 1032 bytes, so a size beyond
// that is damage; checking it keeps a damaged table from asking for gigabytes.
constexpr std::uint64_t kMaxInflateRatio = 1032;

/// Reads exactly count bytes; a short read is a failure.
bool ReadExactly(IKavraStreamReader& stream, void* buffer, std::uint32_t count)
{
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        std::uint32_t got = 0;
        if (!stream.Read(out + done, count - done, &got) || got == 0)
            return false;
        done += got;
    }
    return true;
}

constexpr std::uint32_t kInflateChunk = 64 * 1024; // compressed bytes read per step

/// Inflates the one zlib stream in the next storedLength bytes of the stream into exactly size
/// bytes, reading it piece by piece and XORing each piece with the mask first. False when a read
/// fails or comes short, the stream is damaged, or it does not make exactly size bytes.
bool InflateFromStream(IKavraStreamReader& in, std::uint32_t storedLength, std::uint8_t* out,
                       std::uint32_t size, std::uint8_t mask)
{
    z_stream zs{};
    if (::inflateInit(&zs) != Z_OK)
        return false;
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(kInflateChunk);
    std::uint8_t spare = 0;
    zs.next_out = size ? out : &spare;
    zs.avail_out = size;
    std::uint32_t left = storedLength;
    int result = Z_OK;
    while (result == Z_OK) {
        if (zs.avail_in == 0 && left > 0) {
            std::uint32_t got = 0;
            if (!in.Read(chunk.get(), std::min(left, kInflateChunk), &got) || got == 0)
                break;
            XorArchiveBytes(chunk.get(), got, mask);
            left -= got;
            zs.next_in = chunk.get();
            zs.avail_in = got;
        }
        // Z_BUF_ERROR means no progress: input used up, or more output than size.
        result = ::inflate(&zs, Z_NO_FLUSH);
    }
    const bool whole = result == Z_STREAM_END && zs.total_out == size;
    ::inflateEnd(&zs);
    return whole;
}

} // namespace

void KaArchiveManager::FreeBlock::operator()(std::uint8_t* block) const
{
    std::free(block);
}

void XorArchiveBytes(void* bytes, std::uint32_t count, std::uint8_t mask)
{
    if (mask == 0)
        return;
    auto* at = static_cast<std::uint8_t*>(bytes);
    for (std::uint32_t i = 0; i < count; ++i)
        at[i] ^= mask;
}

std::uint32_t descrambleArchiveBytes(void* bytes, std::uint32_t count, std::uint8_t key)
{
    XorArchiveBytes(bytes, count, static_cast<std::uint8_t>(key ^ kScrambleFixedByte));
    return count;
}

KaArchiveManager::KaArchiveManager() = default;

KaArchiveManager::~KaArchiveManager()
{
    Close();
}

bool KaArchiveManager::OpenFromFile(const std::string& path, const std::uint8_t* key)
{
    if (open_)
        return false;
    // Content is only read: the data file opens read-only, so a read-only install still starts.
    auto file = std::make_shared<IO::StreamIO::KaFileStreamIO>();
    if (!file->OpenReadOnly(path))
        return false;
    Close();
    source_ = std::move(file);
    kind_ = SourceKind::File;
    name_ = path;
    key_ = key ? *key : 0;
    return OpenCommon();
}

bool KaArchiveManager::OpenFromMemory(const void* data, std::uint32_t size, const std::uint8_t* key)
{
    if (open_ || !data)
        return false;
    Close();
    source_ = std::make_shared<KaMemoryStreamReader>(data, size);
    kind_ = SourceKind::Memory;
    key_ = key ? *key : 0;
    return OpenCommon();
}

bool KaArchiveManager::OpenFromArchive(KaArchiveManager* parent, const std::string& name,
                                       const std::uint8_t* key)
{
    if (open_ || !parent)
        return false;
    std::shared_ptr<KaFileStream> entry = parent->findAndOpenEntry(name);
    if (!entry)
        return false;
    Close();
    source_ = std::move(entry);
    kind_ = SourceKind::Parent;
    parent_ = parent;
    name_ = name;
    key_ = key ? *key : 0;
    return OpenCommon();
}

void KaArchiveManager::Close()
{
    source_.reset();
    open_ = false;
    name_.clear();
    key_ = 0;
    header_ = Header{};
    table_.clear();
    entries_.clear();
    solidBlock_.reset();
    kind_ = SourceKind::File;
    parent_ = nullptr;
}

bool KaArchiveManager::OpenCommon()
{
    const bool loaded = ReadHeader() && ReadTable() && TableFitsSource() && (!IsSolid() || InflateSolid());
    if (!loaded) {
        Close();
        return false;
    }
    open_ = true;
    return true;
}

bool KaArchiveManager::ReadHeader()
{
    std::uint8_t raw[Format::kHeaderSize];
    if (!ReadExactly(*source_, raw, sizeof raw) || std::memcmp(raw, Format::kMagic, 4) != 0)
        return false;
    platform::ByteReader reader(raw, sizeof raw);
    header_.magic = reader.U32();
    header_.version = reader.U16();
    header_.count = reader.U16();
    header_.flags = reader.U32();
    return reader.Ok() && header_.version == Format::kVersion;
}

bool KaArchiveManager::ReadTable()
{
    const std::uint32_t count = header_.count;
    const std::uint32_t recordSize = Format::kRecordSize + (HasNames() ? Format::kNameSize : 0);
    const std::uint64_t tableBytes = std::uint64_t(count) * recordSize;
    if (Format::kHeaderSize + tableBytes > source_->GetSize())
        return false;
    // At most 65535 records of 140 bytes: the whole table is read at once and then walked.
    std::vector<std::uint8_t> raw(tableBytes);
    if (!ReadExactly(*source_, raw.data(), std::uint32_t(tableBytes)))
        return false;
    XorArchiveBytes(raw.data(), std::uint32_t(tableBytes), ScrambleMask());
    platform::ByteReader reader(raw.data(), raw.size());
    table_.assign(count + 1, Record{});
    entries_.resize(count + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        Record& record = table_[i];
        record.size = reader.U32();
        record.offset = reader.U32();
        record.reserved = reader.U32();
        if (HasNames()) {
            auto name = std::make_unique<NameBlock>();
            reader.Bytes(name->data(), Format::kNameSize);
            entries_[i].name = std::move(name);
        }
    }
    table_[count] = Record{0, source_->GetSize(), 0};
    return reader.Ok();
}

bool KaArchiveManager::TableFitsSource() const
{
    if (IsSolid())
        return true; // a solid archive's offsets are not read; InflateSolid checks its sizes
    for (std::uint32_t i = 0; i < header_.count; ++i) {
        const Record& entry = table_[i];
        const std::uint32_t end = table_[i + 1].offset;
        if (entry.offset > end)
            return false;
        const std::uint64_t stored = end - entry.offset;
        if (IsCompressedEach() ? entry.size > stored * kMaxInflateRatio : entry.size > stored)
            return false;
    }
    return true;
}

bool KaArchiveManager::InflateSolid()
{
    const std::uint32_t count = header_.count;
    const std::uint32_t recordSize = Format::kRecordSize + (HasNames() ? Format::kNameSize : 0);
    const std::uint32_t tableEnd = Format::kHeaderSize + count * recordSize;
    const std::uint32_t storedLength = source_->GetSize() - tableEnd; // ReadTable checked the order
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        total += table_[i].size;
    if (total > std::numeric_limits<std::uint32_t>::max() || total > storedLength * kMaxInflateRatio)
        return false;

    solidBlock_.reset(static_cast<std::uint8_t*>(std::malloc(total ? total : 1)));
    const auto size = static_cast<std::uint32_t>(total);
    if (!solidBlock_ || !source_->Seek(tableEnd) ||
        !InflateFromStream(*source_, storedLength, solidBlock_.get(), size, 0))
        return false;
    // The zlib stream is plain; each entry's inflated bytes are scrambled, so the whole block can
    // be descrambled at once.
    XorArchiveBytes(solidBlock_.get(), size, ScrambleMask());
    std::uint8_t* next = solidBlock_.get();
    for (std::uint32_t i = 0; i < count; ++i) {
        entries_[i].data = table_[i].size ? next : nullptr;
        next += table_[i].size;
    }
    return true;
}

bool KaArchiveManager::PreloadAll()
{
    if (!open_)
        return false;
    for (std::uint32_t i = 0; i < header_.count; ++i) {
        Entry& entry = entries_[i];
        const std::uint32_t size = table_[i].size;
        if (entry.data || size == 0)
            continue;
        // Entries compressed one by one are inflated here, so every block holds an entry's data.
        Block block = IsCompressedEach() ? InflateStored(i) : ReadStoredBytes(i, size);
        if (!block)
            return false;
        entry.ownBlock = std::move(block);
        entry.data = entry.ownBlock.get();
    }
    return true;
}

KaArchiveManager::Block KaArchiveManager::ReadStoredBytes(std::uint32_t index, std::uint32_t length)
{
    Block block(static_cast<std::uint8_t*>(std::malloc(length ? length : 1)));
    if (!block || !source_->Seek(table_[index].offset) || !ReadExactly(*source_, block.get(), length))
        return nullptr;
    XorArchiveBytes(block.get(), length, ScrambleMask());
    return block;
}

KaArchiveManager::Block KaArchiveManager::InflateStored(std::uint32_t index)
{
    const std::uint32_t size = table_[index].size;
    Block block(static_cast<std::uint8_t*>(std::malloc(size ? size : 1)));
    if (!block || !source_->Seek(table_[index].offset) ||
        !InflateFromStream(*source_, StoredLength(index), block.get(), size, ScrambleMask()))
        return nullptr;
    return block;
}

const std::uint8_t* KaArchiveManager::GetEntryData(std::uint32_t index, std::uint32_t* size) const
{
    if (!IsEntry(index))
        return nullptr;
    if (size)
        *size = table_[index].size;
    return entries_[index].data;
}

std::uint8_t* KaArchiveManager::ReadEntry(std::uint32_t index, std::uint32_t* size)
{
    if (!IsEntry(index) || table_[index].size == 0)
        return nullptr;
    const std::uint32_t entrySize = table_[index].size;
    Block block;
    if (const std::uint8_t* data = entries_[index].data) {
        block.reset(static_cast<std::uint8_t*>(std::malloc(entrySize)));
        if (block)
            std::memcpy(block.get(), data, entrySize);
    } else {
        // Each call reads through a stream of its own, so callers on other threads do not meet.
        // The entry stream descrambles; the inflation reads the compressed bytes piece by piece.
        std::unique_ptr<KaFileStream> stream = OpenEntry(index);
        block.reset(static_cast<std::uint8_t*>(std::malloc(entrySize)));
        if (!stream || !block)
            return nullptr;
        const bool read = IsCompressedEach()
                              ? InflateFromStream(*stream, StoredLength(index), block.get(), entrySize, 0)
                              : ReadExactly(*stream, block.get(), entrySize);
        if (!read)
            return nullptr;
    }
    if (!block)
        return nullptr;
    if (size)
        *size = entrySize;
    return block.release();
}

std::unique_ptr<KaFileStream> KaArchiveManager::OpenEntry(std::uint32_t index)
{
    if (!IsEntry(index))
        return nullptr;
    const Record& record = table_[index];
    std::shared_ptr<IKavraStreamReader> source;
    std::uint32_t firstByte = record.offset;
    // A stored entry is its size in bytes, whatever lies between it and the next entry; an entry
    // compressed on its own is all its stored bytes.
    std::uint32_t limit = IsCompressedEach() ? StoredLength(index) : std::min(StoredLength(index), record.size);
    std::uint8_t mask = ScrambleMask();
    if (entries_[index].data || IsSolid() || record.size == 0) {
        // A preloaded block is already plain data. An entry without bytes streams nothing, from
        // any source (in a solid archive only those have no block, and offsets mean nothing).
        source = std::make_shared<KaMemoryStreamReader>(entries_[index].data, record.size);
        firstByte = 0;
        limit = record.size;
        mask = 0;
    } else if (kind_ == SourceKind::File) {
        auto file = std::make_shared<IO::StreamIO::KaFileStreamIO>();
        if (!file->OpenReadOnly(name_))
            return nullptr;
        source = std::move(file);
    } else if (kind_ == SourceKind::Parent) {
        source = parent_->findAndOpenEntry(name_);
        if (!source)
            return nullptr;
    } else {
        return nullptr; // a memory archive is read through its preloaded blocks only
    }
    auto stream = std::make_unique<KaFileStream>();
    if (!stream->Attach(std::move(source), firstByte, record.size, limit, mask))
        return nullptr;
    return stream;
}

std::unique_ptr<KaFileStream> KaArchiveManager::findAndOpenEntry(const std::string& name)
{
    const int index = FindEntry(name);
    return index < 0 ? nullptr : OpenEntry(static_cast<std::uint32_t>(index));
}

std::string KaArchiveManager::GetEntryName(std::uint32_t index) const
{
    if (!IsEntry(index) || !HasNames() || !entries_[index].name)
        return {};
    const NameBlock& block = *entries_[index].name;
    const std::size_t length = ::strnlen(block.data(), Format::kNameSize);
    return length < Format::kNameSize ? std::string(block.data(), length) : std::string();
}

int KaArchiveManager::FindEntry(const std::string& name) const
{
    if (!open_ || !HasNames())
        return -1;
    const std::string_view wanted(name.c_str());
    for (std::uint32_t i = 0; i < header_.count; ++i) {
        const NameBlock* block = entries_[i].name.get();
        if (!block)
            continue;
        // A name without its zero inside the block matches nothing.
        const std::size_t length = ::strnlen(block->data(), Format::kNameSize);
        if (length < Format::kNameSize && std::string_view(block->data(), length) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

bool KaArchiveManager::IsEntry(std::uint32_t index) const
{
    return open_ && index < header_.count;
}

std::uint32_t KaArchiveManager::StoredLength(std::uint32_t index) const
{
    return table_[index + 1].offset - table_[index].offset;
}

std::uint8_t KaArchiveManager::ScrambleMask() const
{
    return IsScrambled() ? static_cast<std::uint8_t>(key_ ^ kScrambleFixedByte) : 0;
}

KaArchiveManager& GetDataArchive()
{
    static KaArchiveManager archive;
    return archive;
}

void ReleaseArchive(KaArchiveManager* archive)
{
    if (!archive)
        return;
    archive->Close();
    delete archive;
}

KaArchiveManager* OpenSubArchive(const std::string& name, const std::uint8_t* key)
{
    auto archive = std::make_unique<KaArchiveManager>();
    if (!archive->OpenFromArchive(&GetDataArchive(), name, key))
        return nullptr;
    return archive.release();
}

ArchiveEntryBytes ReadArchiveData(KaArchiveManager* archive, std::uint32_t index)
{
    if (!archive)
        return {};
    std::uint32_t size = 0;
    if (archive->IsCompressedEach()) {
        std::uint8_t* bytes = archive->ReadEntry(index, &size);
        return ArchiveEntryBytes::Owned(bytes, size);
    }
    const std::uint8_t* bytes = archive->GetEntryData(index, &size);
    return ArchiveEntryBytes::Lent(bytes, size);
}

} // namespace Kavra::FileArchiver
