#pragma once
// The entries of the data file the build packs (stored, with names), the chunks of a script
// pack inside it, and copies of it written with entries replaced: how whole-program tests run
// the real program on content a designer got wrong.

#include "app/ScriptPackRunner.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/KfaWriter.h"
#include "platform/ByteReader.h"
#include "platform/TextEncoding.h"
#include "scriptpack/ScriptPack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace test {

/// The entries of a stored data file with names, in order; empty, with a test failure, when the
/// file is not one.
inline std::vector<kfapack::PackEntry> ReadDataFileEntries(const std::string& path)
{
    namespace Format = Kavra::FileArchiver::Format;
    // Read in one call: byte by byte, the 60 MB file took some seven CPU-seconds a copy in the
    // sanitized tests, half of what each of their runs of the program costs.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        bytes.clear();
    platform::ByteReader header(bytes.data(), bytes.size());
    header.Skip(6);
    const std::uint16_t count = header.U16();
    const std::uint32_t flags = header.U32();
    if (!header.Ok() ||
        (flags & (Format::kFlagNames | Format::kFlagScrambled | Format::kFlagSolid)) != Format::kFlagNames) {
        ADD_FAILURE() << path << " is not a stored data file with names";
        return {};
    }
    std::vector<kfapack::PackEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = Format::kHeaderSize + i * (Format::kRecordSize + Format::kNameSize);
        platform::ByteReader record(bytes.data() + std::min(at, bytes.size()),
                                    at < bytes.size() ? bytes.size() - at : 0);
        const std::uint32_t size = record.U32(), offset = record.U32();
        record.Skip(4);
        char raw[Format::kNameSize];
        record.Bytes(raw, sizeof raw);
        if (!record.Ok() || std::uint64_t(offset) + size > bytes.size()) {
            ADD_FAILURE() << path << ": entry " << i << " lies outside the file";
            return {};
        }
        entries.push_back({std::string(raw, strnlen(raw, sizeof raw)),
                           std::vector<std::uint8_t>(bytes.begin() + offset, bytes.begin() + offset + size)});
    }
    return entries;
}

/// Writes the entries as a stored data file with names.
inline void WriteDataFile(const std::string& path, const std::vector<kfapack::PackEntry>& entries)
{
    const auto packed = kfapack::PackArchive(entries, {});
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
}

/// The entry of that name; null when there is none.
inline kfapack::PackEntry* FindEntry(std::vector<kfapack::PackEntry>& entries, const std::string& name)
{
    for (auto& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

/// The chunks of the script pack of that name inside the data file, as UTF-8 Lua texts; empty
/// when the pack cannot be read. The data file is the process's data archive meanwhile.
inline std::vector<std::string> ScriptPackChunks(const std::string& dataFile, const char* packName)
{
    auto& archive = Kavra::FileArchiver::GetDataArchive();
    archive.Close();
    std::vector<std::string> chunks;
    if (archive.OpenFromFile(dataFile, &Kavra::FileArchiver::kArchiveKeyByte)) {
        Kavra::FileArchiver::KaArchiveManager pack;
        if (OpenScriptPack(pack, packName))
            for (std::uint32_t i = 0; i < pack.GetEntryCount(); ++i) {
                const auto bytes = Kavra::FileArchiver::ReadArchiveData(&pack, i);
                if (!bytes)
                    return {};
                chunks.push_back(platform::Cp932ToUtf8(
                    std::string_view(reinterpret_cast<const char*>(bytes.Data()), bytes.Size())));
            }
    }
    archive.Close();
    return chunks;
}

/// Writes a copy of the data file with the script pack of that name made of the chunks (UTF-8
/// Lua texts, chunk i as "i.lua"); false, with a test failure, when the pack is not in it.
inline bool WriteDataFileWithScriptPack(const std::string& dataFile, const char* packName,
                                        const std::vector<std::string>& chunks, const std::string& copy)
{
    std::vector<scriptpack::ScriptSource> sources;
    for (std::size_t i = 0; i < chunks.size(); ++i)
        sources.push_back({std::to_string(i) + ".lua", chunks[i]});
    std::vector<kfapack::PackEntry> entries = ReadDataFileEntries(dataFile);
    kfapack::PackEntry* pack = FindEntry(entries, packName);
    if (!pack) {
        ADD_FAILURE() << dataFile << " holds no " << packName;
        return false;
    }
    pack->data = scriptpack::BuildScriptPack(sources, {});
    WriteDataFile(copy, entries);
    return true;
}

/// A hall for WriteSampleWithHalls: no enemies, the leader starting at (3, 3), the stairs at
/// (28, 3); `init` adds Lua statements to the floor's init, `more` follows the chunk.
inline std::string StairsHall(const std::string& init = "", const std::string& more = "")
{
    return "\nFloorDesc.player_point = {3, 3}\nFloorDesc.init_enemy_count = 0\nFloorDesc.max_enemy_count = 0\n"
           "FloorDesc.enemies = {}\nfunction init()\n  Dungeon.create_item(eItemCategory.Stair, 0, 0, 28, 3)\n" +
           init + "end\n" + more;
}

/// Writes a copy of the data file whose sample dungeon starts with fixed halls: floor i + 1
/// runs the sample's hall floor (its chunk 3) followed by halls[i]; `dungeonExtra` is added to
/// the dungeon's own chunk. False, with a test failure, when the sample cannot be rewritten.
inline bool WriteSampleWithHalls(const std::string& dataFile, const std::vector<std::string>& halls,
                                 const std::string& copy, const std::string& dungeonExtra = "")
{
    std::vector<std::string> chunks = ScriptPackChunks(dataFile, "dungeon00.spk");
    if (chunks.size() <= 3 || halls.size() >= chunks.size()) {
        ADD_FAILURE() << dataFile << ": the sample dungeon has no hall floor to start " << halls.size() << " halls from";
        return false;
    }
    const std::string hall = chunks[3];
    if (!dungeonExtra.empty())
        chunks[0] += "\n" + dungeonExtra + "\n";
    for (std::size_t i = 0; i < halls.size(); ++i)
        chunks[i + 1] = hall + "\n" + halls[i];
    return WriteDataFileWithScriptPack(dataFile, "dungeon00.spk", chunks, copy);
}

} // namespace test
