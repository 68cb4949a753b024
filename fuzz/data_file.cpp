// Writes any bytes to a file and opens it as the game's data file, the way start-up opens it,
// then reads it the ways the game does: each entry whole and as a stream from the file, and
// each named entry as an archive inside it (a script pack, bank or sound bank), streamed
// through the data file, then preloaded, one level deeper as well. Nothing may crash, leak or
// read out of bounds.

#include "engine/file_archiver/KaArchiveManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Kavra::FileArchiver::kArchiveKeyByte;
using Kavra::FileArchiver::KaArchiveManager;

const std::string& ScratchPath()
{
    static const std::string path = "/tmp/kavra_fuzz_data_" + std::to_string(::getpid()) + ".dat";
    return path;
}

void DrainStream(KaArchiveManager& archive, std::uint32_t index)
{
    auto stream = archive.OpenEntry(index);
    if (!stream)
        return;
    std::uint8_t buffer[512];
    std::uint32_t got = 0;
    while (stream->Read(buffer, sizeof buffer, &got)) {
    }
    stream->Seek(stream->GetSize() / 2);
    stream->Read(buffer, sizeof buffer, &got);
}

void ReadEntries(KaArchiveManager& archive)
{
    for (std::uint32_t i = 0; i <= archive.GetEntryCount(); ++i) { // one past the end on purpose
        std::uint32_t size = 0;
        std::free(archive.ReadEntry(i, &size));
        Kavra::FileArchiver::ReadArchiveData(&archive, i);
        DrainStream(archive, i);
    }
}

// Every named entry opened as an archive, as the game opens packs and banks by name: read
// through its parent first, then preloaded unless compressed entry by entry.
void ReadNested(KaArchiveManager& parent, int depth)
{
    for (std::uint32_t i = 0; i < parent.GetEntryCount(); ++i) {
        const std::string name = parent.GetEntryName(i);
        KaArchiveManager child;
        if (name.empty() || !child.OpenFromArchive(&parent, name, &kArchiveKeyByte))
            continue;
        ReadEntries(child);
        if (depth < 2)
            ReadNested(child, depth + 1);
        if (!child.IsCompressedEach() && child.PreloadAll())
            ReadEntries(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(ScratchPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    KaArchiveManager& archive = Kavra::FileArchiver::GetDataArchive();
    archive.Close();
    if (archive.OpenFromFile(ScratchPath(), &kArchiveKeyByte)) {
        ReadEntries(archive);
        ReadNested(archive, 1);
    }
    archive.Close();
    std::remove(ScratchPath().c_str());
    return 0;
}
