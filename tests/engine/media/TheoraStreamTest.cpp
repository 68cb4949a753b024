// The audio side of a movie stream, read straight from its PCM ring: whole chunks of
// interleaved sample frames, and the end of the sound.

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/TheoraStream.h"
#include "kfapack/KfaWriter.h"
#include "moviepack/MovieEncoder.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Kavra::Media {
namespace {

using TheoraStreamTestBytes = std::vector<std::uint8_t>;

TEST(TheoraStreamTest, StereoSoundComesInChunksOf512FramesAndAShortLastOneIsNeverPublished)
{
    test::FakeClock clock;
    moviepack::MovieSpec spec;
    spec.frames = 6; // 0.6 s: 13230 sample frames at 22050 Hz
    spec.audioChannels = 2;
    spec.audioRate = 22050;
    const TheoraStreamTestBytes pack = kfapack::PackArchive({{"000.ogg", moviepack::EncodeMovie(spec)}}, {});
    const TheoraStreamTestBytes file = kfapack::PackArchive({{"movies.mov", pack}}, {});
    FileArchiver::KaArchiveManager archive;
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    ASSERT_TRUE(archive.OpenFromMemory(file.data(), std::uint32_t(file.size()), &key) && archive.PreloadAll());

    TheoraStream stream;
    ASSERT_TRUE(stream.Open(&archive, "movies.mov", 0));
    ASSERT_EQ(stream.Channels(), 2);
    ASSERT_TRUE(stream.Start(false, true));
    PcmRing& ring = stream.Ring();
    int chunks = 0;
    int loudest = 0;
    for (;;) {
        while (ring.IsEmpty() && stream.IsRunning())
            stream.DataEvent().Wait(5);
        if (ring.IsEmpty())
            break;
        const PcmRing::Chunk& chunk = ring.ReadChunk();
        ASSERT_EQ(chunk.bytes, PcmRing::kChunkBytes);
        for (std::uint32_t i = 0; i < PcmRing::kChunkSamples; i += 2) {
            ASSERT_EQ(chunk.samples[i], chunk.samples[i + 1]) << "the same tone on both channels";
            loudest = std::max(loudest, std::abs(int(chunk.samples[i])));
        }
        ring.Consume();
        stream.SpaceEvent().Set();
        ++chunks;
    }
    EXPECT_EQ(chunks, 13230 / 512); // the last 430 frames never fill a chunk
    EXPECT_GT(loudest, 8000);       // amplitude 0.3 of 32767
    stream.Close();
}

} // namespace
} // namespace Kavra::Media
