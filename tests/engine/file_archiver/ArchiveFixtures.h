#pragma once
// Small archives for the archive tests, written with the packer in a folder of their own.

#include "kfapack/FileBytes.h"
#include "kfapack/KfaWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace archive_fixtures {

using Bytes = std::vector<std::uint8_t>;

/// A folder that lives as long as the test.
class TempFolder {
public:
    TempFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("kavra_kfa_") + std::to_string(::getpid()) + "_" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }

    /// Writes the bytes to a file of that name in the folder; returns its path.
    std::string Write(const std::string& name, const Bytes& bytes) const
    {
        const std::string path = (path_ / name).string();
        kfapack::WriteFileBytes(path, bytes);
        return path;
    }

private:
    std::filesystem::path path_;
};

/// Bytes 0..n-1 of a pattern that hits every byte value and compresses a little.
inline Bytes Pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>((i % 7 == 0) ? (state >> 16) : (i & 0xFF));
    }
    return bytes;
}

/// Four entries: ordinary, empty, one byte and large enough to cross buffers.
inline std::vector<kfapack::PackEntry> SampleEntries()
{
    return {
        {"first.bin", Pattern(300, 1)},
        {"empty.bin", {}},
        {"one.bin", {0x5C}},
        {"large.bin", Pattern(70000, 2)},
    };
}

inline kfapack::PackOptions Options(kfapack::Compression compression, bool names = true,
                                    bool scrambled = false, std::uint8_t key = 0x21)
{
    kfapack::PackOptions options;
    options.compression = compression;
    options.names = names;
    options.scrambled = scrambled;
    options.key = key;
    return options;
}

inline void PutLe32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

/// The byte offset of entry i's record field (0 size, 4 offset) in an archive with names or not.
inline std::size_t RecordField(std::size_t index, std::size_t field, bool names)
{
    return 12 + index * (names ? 140 : 12) + field;
}

/// Takes a malloc block from ReadEntry so it is freed with the test.
struct FreeDeleter {
    void operator()(std::uint8_t* block) const { std::free(block); }
};
using MallocBlock = std::unique_ptr<std::uint8_t, FreeDeleter>;

} // namespace archive_fixtures
