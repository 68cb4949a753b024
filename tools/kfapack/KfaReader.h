#pragma once
// Reads an archive file back for the packer's users: what it holds, entry by entry, and the
// file names its entries are extracted to.

#include "engine/file_archiver/KaArchiveManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kfapack {

class KfaReader {
public:
    /// Opens the archive file with the key byte; throws std::runtime_error naming the file
    /// when it cannot be read or does not hold a whole archive.
    KfaReader(const std::string& path, std::uint8_t key);

    std::uint32_t Count() const { return archive_.GetEntryCount(); }
    /// "stored", "each" or "solid", then ", names" and ", scrambled" when they apply.
    std::string Layout() const;
    /// The entry's name in UTF-8; empty for an archive without names.
    std::string Name(std::uint32_t index) const;
    std::uint32_t Size(std::uint32_t index) const { return archive_.GetEntrySize(index); }
    /// The entry's whole data; throws std::runtime_error when it cannot be read or inflated.
    std::vector<std::uint8_t> Read(std::uint32_t index);
    /// The file name each entry is extracted to: its name when that is a plain file name no
    /// entry before took, else its index as four digits. A name never leads out of the folder
    /// ("..", separators), whatever the archive holds.
    std::vector<std::string> FileNames() const;

private:
    std::string path_;
    Kavra::FileArchiver::KaArchiveManager archive_;
};

} // namespace kfapack
