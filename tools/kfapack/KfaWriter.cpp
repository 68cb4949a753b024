/*
 * Builds a whole archive in memory: header, table of entries, then the data. Both PackArchive
 * forms hand Pack a function that supplies entries by index. Pack has StoredPieces compress and
 * scramble the data first, because the table needs the packed sizes for its offsets, and then
 * writes the table and appends the pieces.
 */
#include "kfapack/KfaWriter.h"

#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace kfapack {

namespace Format = Kavra::FileArchiver::Format;

namespace {

// Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::vector<std::uint8_t> Deflate(const std::uint8_t* data, std::size_t size, int level)
{
    // compressBound gives the worst case, so the output cannot run out of room. The length goes in
    // as the capacity and comes back as the bytes used.
    uLongf length = ::compressBound(size);
    std::vector<std::uint8_t> out(length);
    if (::compress2(out.data(), &length, data, size, level) != Z_OK)
        throw std::runtime_error("zlib could not compress an entry");
    out.resize(length);
    out.shrink_to_fit(); // the bound is far above what large entries of flat pictures take
    return out;
}

std::uint32_t HeaderFlags(const PackOptions& options)
{
    std::uint32_t flags = 0;
    if (options.scrambled)
        flags |= Format::kFlagScrambled;
    if (options.compression == Compression::CompressedEach)
        flags |= Format::kFlagCompressedEach;
    if (options.compression == Compression::Solid)
        flags |= Format::kFlagSolid;
    if (options.names)
        flags |= Format::kFlagNames;
    return flags;
}

// Works in place from the given position to the end, so bytes before it stay as they are. The
// routine is the one named for descrambling, so packing relies on it being its own inverse.
void Scramble(std::vector<std::uint8_t>& bytes, std::size_t from, const PackOptions& options)
{
    if (options.scrambled)
        Kavra::FileArchiver::descrambleArchiveBytes(bytes.data() + from,
                                                    static_cast<std::uint32_t>(bytes.size() - from),
                                                    options.key);
}

// Guards the narrowing to the format's 32-bit fields, where a larger size would silently lose its
// upper bits.
std::uint32_t CheckedSize(std::size_t size)
{
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("an archive must stay below 4 GB");
    return static_cast<std::uint32_t>(size);
}

/// Entry i of the archive being packed, valid until the next call.
using EntryAt = std::function<const PackEntry&(std::size_t)>;

void CheckEntry(const PackEntry& entry, const PackOptions& options)
{
    // A name as long as the field is refused too, so at least one zero byte always follows it in
    // the table.
    if (options.names && entry.name.size() >= Format::kNameSize)
        throw std::runtime_error("entry name too long: " + entry.name);
    CheckedSize(entry.data.size());
}

/// What the table records of an entry once its bytes are packed.
struct Head {
    // A copy, because the entry itself may be gone once the next one is asked for.
    std::string name;
    std::size_t size;
};

/// Each entry's bytes as they lie in the file after the table (for a solid archive: one block),
/// asking for the entries one at a time.
std::vector<std::vector<std::uint8_t>> StoredPieces(std::size_t count, const EntryAt& entryAt,
                                                    const PackOptions& options, std::vector<Head>& heads)
{
    std::vector<std::vector<std::uint8_t>> pieces;
    std::vector<std::uint8_t> all;
    for (std::size_t i = 0; i < count; ++i) {
        const PackEntry& entry = entryAt(i);
        CheckEntry(entry, options);
        heads.push_back({entry.name, entry.data.size()});
        if (options.compression == Compression::Solid) {
            // Each entry is scrambled as a run of its own, starting where it was appended;
            // starting at 0 would scramble the earlier entries again.
            const std::size_t from = all.size();
            all.insert(all.end(), entry.data.begin(), entry.data.end());
            Scramble(all, from, options); // the inflated data is scrambled, the zlib stream not
            continue;
        }
        std::vector<std::uint8_t> piece = options.compression == Compression::CompressedEach
                                              ? Deflate(entry.data.data(), entry.data.size(), options.level)
                                              : entry.data;
        Scramble(piece, 0, options); // compressed bytes are scrambled after deflating
        pieces.push_back(std::move(piece));
    }
    if (options.compression == Compression::Solid) {
        // The entries passed one by one, but their sum can still be too large for the table's
        // offsets.
        CheckedSize(all.size());
        pieces.push_back(Deflate(all.data(), all.size(), options.level));
    }
    return pieces;
}

std::vector<std::uint8_t> Pack(std::size_t count, const EntryAt& entryAt, const PackOptions& options)
{
    // The header keeps the count in 16 bits.
    if (count > std::numeric_limits<std::uint16_t>::max())
        throw std::runtime_error("an archive holds at most 65535 entries");
    std::vector<Head> heads;
    const std::vector<std::vector<std::uint8_t>> pieces = StoredPieces(count, entryAt, options, heads);
    const std::size_t recordSize = Format::kRecordSize + (options.names ? Format::kNameSize : 0);
    const std::size_t tableEnd = Format::kHeaderSize + count * recordSize;

    std::size_t dataLength = 0;
    for (const std::vector<std::uint8_t>& piece : pieces)
        dataLength += piece.size();
    std::vector<std::uint8_t> out(Format::kMagic, Format::kMagic + 4);
    out.reserve(tableEnd + dataLength);
    PutLe16(out, Format::kVersion);
    PutLe16(out, static_cast<std::uint16_t>(count));
    PutLe32(out, HeaderFlags(options));

    const bool solid = options.compression == Compression::Solid;
    // Solid entries of 10 and 20 bytes get the offsets 0 and 10. Otherwise the first offset is the
    // end of the table, and each next one adds the packed size of the piece before.
    std::size_t offset = solid ? 0 : tableEnd;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = out.size();
        // This is the size before compression; the packed size only moves the offset on.
        PutLe32(out, static_cast<std::uint32_t>(heads[i].size));
        // A solid archive's offsets are not read; they hold the place in the inflated data.
        PutLe32(out, CheckedSize(offset));
        PutLe32(out, 0);
        if (options.names) {
            out.insert(out.end(), heads[i].name.begin(), heads[i].name.end());
            // Fills the rest of the name field with zeros, so each record has the same length and
            // the table ends at tableEnd, as the offsets assume.
            out.resize(from + recordSize, 0);
        }
        // Comes after the padding, so the whole record is scrambled, each from its own start; the
        // header before the table stays readable.
        Scramble(out, from, options);
        offset += solid ? heads[i].size : pieces[i].size();
    }
    for (const std::vector<std::uint8_t>& piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    // The offsets checked above are only where entries start, so the last piece could still pass
    // the limit.
    CheckedSize(out.size());
    return out;
}

} // namespace

std::vector<std::uint8_t> PackArchive(const std::vector<PackEntry>& entries, const PackOptions& options)
{
    // The spelled-out return type matters: without it the lambda would return a copy, and the
    // reference would dangle.
    return Pack(entries.size(), [&entries](std::size_t i) -> const PackEntry& { return entries[i]; }, options);
}

std::vector<std::uint8_t> PackArchive(std::size_t count, const std::function<PackEntry(std::size_t)>& make,
                                      const PackOptions& options)
{
    // Keeps the made entry alive while Pack uses it. Each call overwrites it, which is why
    // StoredPieces must finish with one entry before asking for the next.
    PackEntry current;
    return Pack(count, [&](std::size_t i) -> const PackEntry& { return current = make(i); }, options);
}

Compression ParseCompression(const std::string& text)
{
    if (text == "stored")
        return Compression::Stored;
    if (text == "each")
        return Compression::CompressedEach;
    if (text == "solid")
        return Compression::Solid;
    throw std::runtime_error("compression must be stored, each or solid, not " + text);
}

} // namespace kfapack
