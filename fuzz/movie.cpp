// Plays any bytes as a movie of a movie pack, as the movie player would: the headers, then
// every video frame converted and every sound chunk taken from the ring, on the stream's own
// threads under a clock that moves only when they sleep. Nothing may crash, leak, hang or read
// out of bounds.

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/TheoraStream.h"
#include "kfapack/KfaWriter.h"
#include "support/FakeClock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Kavra;
    const std::vector<std::uint8_t> movie(data, data + size);
    const auto pack = kfapack::PackArchive({{"000.ogg", movie}}, {});
    const auto file = kfapack::PackArchive({{"movies.mov", pack}}, {});
    FileArchiver::KaArchiveManager archive;
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    if (!archive.OpenFromMemory(file.data(), std::uint32_t(file.size()), &key) || !archive.PreloadAll())
        return 0;

    test::FakeClock clock;
    Media::TheoraStream stream;
    if (!stream.Open(&archive, "movies.mov", 0) || !stream.Start(false, true))
        return 0;
    std::vector<std::uint8_t> frame;
    Media::PcmRing& ring = stream.Ring();
    while (stream.IsRunning() || !ring.IsEmpty()) {
        if (ring.IsEmpty()) {
            stream.DataEvent().Wait(1);
            stream.CopyFrame(frame, nullptr);
            continue;
        }
        ring.ReadChunk();
        ring.Consume();
        stream.SpaceEvent().Set();
    }
    stream.Close();
    return 0;
}
