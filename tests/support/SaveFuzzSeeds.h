#pragma once
// Seeds for the save-load fuzz target (fuzz/save_load_fuzz.cpp), written by the program tests
// that reach a game worth saving when KAVRA_SAVE_FUZZ_SEEDS names a folder. The target reads
// an input two ways, told apart by bit 0 of its first byte: 0 and a whole save file, or 1, the
// format version (four bytes, low first) and a game record; bit 1 reads its floor as a boss
// floor's.

#include "app/SaveFileCodec.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace test {

/// The folder KAVRA_SAVE_FUZZ_SEEDS names, or empty when it is not set.
inline std::filesystem::path SaveFuzzSeedFolder()
{
    const char* folder = std::getenv("KAVRA_SAVE_FUZZ_SEEDS");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

/// The first byte's bits: the payload is put in a container; the floor is a boss floor.
inline constexpr std::uint8_t kSaveFuzzPayloadBit = 1, kSaveFuzzBossFloorBit = 2;

/// Writes "<name>-file" (the save file's bytes) and "<name>-payload" (the game record of that
/// version) into the folder, made first; a boss floor's seeds say so.
inline void WriteSaveFuzzSeeds(const std::filesystem::path& folder, const std::string& name,
                               const std::vector<std::uint8_t>& file, std::uint32_t version,
                               const std::vector<std::uint8_t>& record, bool bossFloor = false)
{
    const std::uint8_t floorBit = bossFloor ? kSaveFuzzBossFloorBit : 0;
    std::vector<std::uint8_t> whole{floorBit};
    // GCC 12 false positive (-O2 and above): it sees the inlined insert copy past the one byte the vector
    // held before it grows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    whole.insert(whole.end(), file.begin(), file.end());
#pragma GCC diagnostic pop
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(floorBit | kSaveFuzzPayloadBit)};
    for (int i = 0; i < 4; ++i)
        payload.push_back(static_cast<std::uint8_t>(version >> (8 * i)));
    payload.insert(payload.end(), record.begin(), record.end());
    std::filesystem::create_directories(folder);
    for (const auto& [suffix, bytes] : {std::pair{"-file", &whole}, std::pair{"-payload", &payload}}) {
        std::ofstream out(folder / (name + suffix), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
}

/// A save file of the current format around the game record (keyed with a fixed byte, so the
/// same record gives the same file); empty when it cannot be compressed.
inline std::vector<std::uint8_t> SaveFileAround(std::vector<std::uint8_t> record)
{
    constexpr std::uint8_t kSeedKey = 0x42;
    std::vector<std::uint8_t> file;
    if (!SaveFileCodec::Encode(record, kSeedKey, SaveFileCodec::kCurrentVersion, file))
        file.clear();
    return file;
}

} // namespace test
