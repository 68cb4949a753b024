#pragma once
// A data archive in memory holding an "adventure.cat" whose entry i holds the bytes "pic:i"
// (or "bad:i" for the entries asked to fail), as the recording texture manager reads them,
// unless a picture file is given for the entry.

#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/KfaWriter.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace AdventureTesting {

class AdventureArchive {
public:
    explicit AdventureArchive(int entries = 260, std::set<int> bad = {},
                              kfapack::Compression compression = kfapack::Compression::Stored,
                              const std::map<int, std::vector<std::uint8_t>>& files = {})
    {
        std::vector<kfapack::PackEntry> pictures;
        for (int i = 0; i < entries; ++i) {
            const std::string text = (bad.count(i) ? "bad:" : "pic:") + std::to_string(i);
            const auto file = files.find(i);
            pictures.push_back({std::to_string(i), file != files.end() ? file->second
                                                                       : std::vector<std::uint8_t>(text.begin(), text.end())});
        }
        kfapack::PackOptions inner;
        inner.compression = compression;
        kfapack::PackOptions outer;
        bytes = kfapack::PackArchive({{"adventure.cat", kfapack::PackArchive(pictures, inner)}}, outer);
        const std::uint8_t key = Kavra::FileArchiver::kArchiveKeyByte;
        parent.OpenFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &key);
        parent.PreloadAll(); // a memory archive is read through its blocks
    }

    std::vector<std::uint8_t> bytes; // the parent reads from it, so it is made first and goes last
    Kavra::FileArchiver::KaArchiveManager parent;
};

} // namespace AdventureTesting
