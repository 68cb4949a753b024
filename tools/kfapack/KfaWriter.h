#pragma once
// Writes "KFA0" archives with every combination of the header's flags.

#include "engine/file_archiver/KaArchiveManager.h"

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kfapack {

enum class Compression { Stored, CompressedEach, Solid };

struct PackOptions {
    bool names = true;
    bool scrambled = false;
    std::uint8_t key = Kavra::FileArchiver::kArchiveKeyByte;
    Compression compression = Compression::Stored;
    int level = Z_DEFAULT_COMPRESSION;
};

/// One entry: its name (Shift-JIS bytes, at most 127) and its data.
struct PackEntry {
    std::string name;
    std::vector<std::uint8_t> data;
};

/// The whole archive, entries in the given order. A nested archive is an entry whose data is
/// another PackArchive result (stored, when its parent is a file the game streams from).
/// Throws std::runtime_error for more than 65535 entries, a name that does not fit, or an archive
/// of 4 GB or more.
std::vector<std::uint8_t> PackArchive(const std::vector<PackEntry>& entries, const PackOptions& options);
/// As above, entry i made by `make(i)` only when its turn comes: an archive compressed entry by
/// entry then holds one of its entries uncompressed at a time, however large they are together.
std::vector<std::uint8_t> PackArchive(std::size_t count, const std::function<PackEntry(std::size_t)>& make,
                                      const PackOptions& options);

/// Parses "stored", "each" or "solid"; throws std::runtime_error for anything else.
Compression ParseCompression(const std::string& text);

} // namespace kfapack
