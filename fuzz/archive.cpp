// Opens any bytes as an archive and reads every entry every way the game does, including the
// archives nested in its entries. Nothing may crash, leak or read out of bounds.

#include "engine/file_archiver/Base64Decode.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Kavra::FileArchiver::KaArchiveManager;

void DrainStream(KaArchiveManager& archive, std::uint32_t index)
{
    auto stream = archive.OpenEntry(index);
    if (!stream)
        return;
    std::uint8_t buffer[512];
    std::uint32_t got = 0;
    while (stream->Read(buffer, sizeof buffer, &got)) {
    }
    stream->Seek(stream->GetSize());
    stream->SeekRelative(-1);
    stream->Read(buffer, sizeof buffer, &got);
}

void ReadEverything(KaArchiveManager& archive, int depth)
{
    const std::uint32_t count = archive.GetEntryCount();
    for (std::uint32_t i = 0; i <= count; ++i) { // one past the end on purpose
        std::uint32_t size = 0;
        std::free(archive.ReadEntry(i, &size));
        DrainStream(archive, i);
    }
    archive.PreloadAll();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        const std::uint8_t* data = archive.GetEntryData(i, &size);
        std::free(archive.ReadEntry(i, &size));
        DrainStream(archive, i);
        // An entry that is itself an archive is opened through its name, as sub-archives are.
        if (depth < 2 && data && size >= 4 && std::memcmp(data, "KFA0", 4) == 0 && archive.HasNames()) {
            for (const char* name : {"a", "b", "sub"}) {
                KaArchiveManager child;
                if (child.OpenFromArchive(&archive, name, &Kavra::FileArchiver::kArchiveKeyByte))
                    ReadEverything(child, depth + 1);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    Kavra::FileArchiver::Base64Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    KaArchiveManager archive;
    if (archive.OpenFromMemory(data, static_cast<std::uint32_t>(size), &Kavra::FileArchiver::kArchiveKeyByte))
        ReadEverything(archive, 0);
    return 0;
}
