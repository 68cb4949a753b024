#pragma once
// A data archive written to a temporary file and opened as the process-wide data archive for
// the life of the object.

#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/KfaWriter.h"
#include "scriptpack/ScriptPack.h"
#include "support/TempDirectory.h"

#include <fstream>
#include <string>
#include <vector>

class TestDataArchive {
public:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> data;
    };

    explicit TestDataArchive(const std::vector<Entry>& entries)
    {
        std::vector<kfapack::PackEntry> packed;
        for (const auto& entry : entries)
            packed.push_back({entry.name, entry.data});
        const auto bytes = kfapack::PackArchive(packed, {});
        path_ = dir_.File("morvandel4.dat");
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        auto& archive = Kavra::FileArchiver::GetDataArchive();
        archive.Close();
        archive.OpenFromFile(path_, &Kavra::FileArchiver::kArchiveKeyByte);
    }
    ~TestDataArchive() { Kavra::FileArchiver::GetDataArchive().Close(); }
    TestDataArchive(const TestDataArchive&) = delete;
    TestDataArchive& operator=(const TestDataArchive&) = delete;

    /// A sound bank of count nameless entries as the game stores them; entry i holds the bytes
    /// i, i >> 8, 0x5A (no playable sound: the recording audio device reads the index back).
    static std::vector<std::uint8_t> SoundBank(std::uint32_t count)
    {
        std::vector<kfapack::PackEntry> entries;
        for (std::uint32_t i = 0; i < count; ++i)
            entries.push_back({"", {std::uint8_t(i), std::uint8_t(i >> 8), 0x5A}});
        kfapack::PackOptions options;
        options.names = false;
        options.scrambled = true;
        return kfapack::PackArchive(entries, options);
    }

    /// A script pack whose chunk i is sources[i] (UTF-8 Lua).
    static std::vector<std::uint8_t> ScriptPack(const std::vector<std::string>& sources,
                                                kfapack::Compression compression = kfapack::Compression::Stored)
    {
        std::vector<scriptpack::ScriptSource> chunks;
        for (std::size_t i = 0; i < sources.size(); ++i)
            chunks.push_back({std::to_string(i) + ".lua", sources[i]});
        kfapack::PackOptions options;
        options.compression = compression;
        return scriptpack::BuildScriptPack(chunks, options);
    }

    const std::string& Path() const { return path_; }

private:
    TempDirectory dir_;
    std::string path_;
};
