// The decoders against files the standard encoders wrote (tests/fixtures/peer/make-sounds.sh),
// checked against what those tools and their libraries say of them.

#include "support/FixtureFiles.h"
#include "engine/audio_system/SoundDecoderFactory.h"
#include "engine/io/KaMemoryStreamReader.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <speex/speex.h>
#include <speex/speex_header.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Kavra::AudioSystem;
using test::ReadFixture;
using PeerSoundFilesTestBytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;

/// Everything the decoder made, read in steps of the capacity; fails the test on a false read.
PeerSoundFilesTestBytes PeerSoundFilesTestDecodeAll(DecoderBase& decoder, std::uint32_t capacity = 8192)
{
    PeerSoundFilesTestBytes all, chunk(capacity);
    for (;;) {
        std::uint32_t got = 0;
        if (!decoder.Read(chunk.data(), capacity, &got)) {
            ADD_FAILURE() << "read failed";
            return all;
        }
        // The end is a successful read of zero bytes; a false return means failure, not the end.
        if (got == 0)
            return all;
        // A read may fill less than the chunk, and the rest of it still holds older bytes.
        all.insert(all.end(), chunk.begin(), chunk.begin() + got);
    }
}

// Joins little-endian byte pairs: 0x34, 0x12 becomes 0x1234, and 0xFF, 0xFF becomes -1. An odd
// byte at the end is dropped.
Samples AsSamples(const PeerSoundFilesTestBytes& pcm)
{
    Samples samples(pcm.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(pcm[2 * i] | pcm[2 * i + 1] << 8);
    return samples;
}

// Root mean square of the samples: 3 and -4 give the square root of 25 / 2, about 3.54. The sum is
// a double because squares of 16-bit samples soon overflow an int. An empty run gives 0 and avoids
// the division.
double Level(const std::int16_t* samples, std::size_t count)
{
    double energy = 0;
    for (std::size_t i = 0; i < count; ++i)
        energy += double(samples[i]) * samples[i];
    return count ? std::sqrt(energy / double(count)) : 0.0;
}

/// What libspeex alone gives for a file, decoding every audio packet with nothing cut, and the
/// last granule position the file declares.
struct Reference {
    Samples samples;
    ogg_int64_t lastGranule = -1;
    // Samples in one packet, all its frames together; the test uses it as the limit for the
    // encoder's delay.
    int packetSamples = 0;
};

// Walks the Ogg layers by hand, from bytes to pages to packets, and gives the packets to libspeex,
// so that the expected samples do not come from the decoder being tested.
Reference DecodeWithLibspeex(const PeerSoundFilesTestBytes& file)
{
    Reference reference;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes in at once, so when no further page comes out the file is done and no
    // refill is needed.
    char* buffer = ogg_sync_buffer(&sync, long(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, long(file.size()));
    ogg_stream_state stream{};
    bool started = false;
    void* decoder = nullptr;
    SpeexBits bits;
    speex_bits_init(&bits);
    int frameSize = 0, frames = 1, index = 0;
    ogg_page page;
    ogg_packet packet;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        // The stream state needs the serial number, which is known only once the first page is
        // out.
        if (!started)
            ogg_stream_init(&stream, ogg_page_serialno(&page));
        started = true;
        // A page that the stream refuses, such as one with another serial number, adds neither
        // packets nor a granule position.
        if (ogg_stream_pagein(&stream, &page) != 0)
            continue;
        // Overwritten by each accepted page, so the last one's value remains.
        reference.lastGranule = ogg_page_granulepos(&page);
        while (ogg_stream_packetout(&stream, &packet) == 1) {
            // The index runs on across pages: packet 0 is the Speex header, packet 1 holds the
            // comments, and audio starts at 2.
            if (index == 0) {
                SpeexHeader* header = speex_packet_to_header(reinterpret_cast<char*>(packet.packet), int(packet.bytes));
                decoder = speex_decoder_init(speex_lib_get_mode(header->mode));
                frames = header->frames_per_packet;
                speex_header_free(header);
                // The enhancer changes the decoded samples, and the test looks for an exact match,
                // so its setting matters.
                int enhance = 1;
                speex_decoder_ctl(decoder, SPEEX_SET_ENH, &enhance);
                speex_decoder_ctl(decoder, SPEEX_GET_FRAME_SIZE, &frameSize);
            } else if (index >= 2) {
                speex_bits_read_from(&bits, reinterpret_cast<char*>(packet.packet), int(packet.bytes));
                // The frames of a packet follow one another in the same bit buffer, and each
                // decode call carries on where the last one stopped.
                for (int f = 0; f < frames; ++f) {
                    Samples frame(std::size_t(frameSize), 0);
                    speex_decode_int(decoder, &bits, frame.data());
                    reference.samples.insert(reference.samples.end(), frame.begin(), frame.end());
                }
            }
            ++index;
        }
    }
    // Wide band at three frames a packet gives 320 * 3 = 960 samples.
    reference.packetSamples = frameSize * frames;
    speex_bits_destroy(&bits);
    if (decoder)
        speex_decoder_destroy(decoder);
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return reference;
}

TEST(PeerSoundFilesTest, SpeexencVoicesDecodeEveryPacketToTheirLastGranulePosition)
{
    const struct {
        const char* file;
        std::uint32_t rate;
    } cases[] = {
        {"peer/voice-nb.spx", 8000},  // narrow band, one frame a packet
        {"peer/voice-wb.spx", 16000}, // wide band, three frames a packet
        {"legacy/voice-padded.spx", 16000}, // our own older writer: a silent packet at each end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const PeerSoundFilesTestBytes file = test::ReadFixture(c.file);
        ASSERT_FALSE(file.empty());
        const Reference reference = DecodeWithLibspeex(file);
        // The position starts at -1, so this also catches a file from which no page was read.
        ASSERT_GT(reference.lastGranule, 0);

        Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
        auto decoder = CreateDecoder(&reader, kSoundFormatSpeex);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->GetWaveFormat().samplesPerSecond, c.rate);
        EXPECT_EQ(decoder->GetWaveFormat().channels, 1);
        const Samples samples = AsSamples(PeerSoundFilesTestDecodeAll(*decoder));
        // The granule position counts samples, so the length must match exactly, with the final
        // padding already cut.
        ASSERT_EQ(std::int64_t(samples.size()), reference.lastGranule);

        // Every packet decoded in order: the output is libspeex's own, cut at most by the
        // encoder's delay at the start (less than one packet) and the padding at the end.
        const auto start = std::search(reference.samples.begin(), reference.samples.end(), samples.begin(), samples.end());
        ASSERT_NE(start, reference.samples.end()) << "not a run of libspeex's output";
        const auto offset = std::size_t(start - reference.samples.begin());
        // A larger offset would mean that a whole packet was lost at the start.
        EXPECT_LT(offset, std::size_t(reference.packetSamples));
        // And frame by frame (20 ms) the level is libspeex's within 1 %.
        const std::size_t frame = c.rate / 50;
        // A remainder shorter than one frame is left out; the exact search above has already
        // covered it.
        for (std::size_t at = 0; at + frame <= samples.size(); at += frame) {
            const double expected = Level(reference.samples.data() + offset + at, frame);
            // The added 0.5 leaves some room in silent frames, where one per cent of the level
            // would be nothing.
            EXPECT_NEAR(Level(samples.data() + at, frame), expected, expected * 0.01 + 0.5) << "frame at " << at;
        }
        // Two silent outputs would agree with each other, so the level is also checked on its own.
        EXPECT_GT(Level(samples.data(), samples.size()), 1000.0) << "the sound is there";
    }
}

TEST(PeerSoundFilesTest, OggencMusicKeepsItsRateLengthAndLoopPoints)
{
    const PeerSoundFilesTestBytes file = test::ReadFixture("peer/music-loop.ogg");
    ASSERT_FALSE(file.empty());
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    auto decoder = CreateDecoder(&reader, kSoundFormatDetect);
    ASSERT_NE(decoder, nullptr);
    const WaveFormat& format = decoder->GetWaveFormat();
    EXPECT_EQ(format.samplesPerSecond, 22050u);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.blockAlign, 4);
    // 0.125 and 0.375 have exact binary forms, so comparing doubles for equality holds here.
    EXPECT_EQ(decoder->GetLoopStart(), 0.125);
    EXPECT_EQ(decoder->GetLoopEnd(), 0.375);
    // 0.5 s of 22,050 Hz: the last granule position, 11,025 frames of two channels.
    EXPECT_EQ(PeerSoundFilesTestDecodeAll(*decoder).size(), 11025u * 4);
    ASSERT_TRUE(decoder->Seek(0.375));
    // 0.375 s is frame 8268.75 at 22,050 Hz, so the position can only be near; 0.001 s allows
    // about 22 frames.
    EXPECT_NEAR(decoder->Tell(), 0.375, 0.001);
}

TEST(PeerSoundFilesTest, FfmpegWaveWithAListChunkDecodesSampleExact)
{
    const PeerSoundFilesTestBytes sox = test::ReadFixture("peer/tone-sox.wav");
    const PeerSoundFilesTestBytes ffmpeg = test::ReadFixture("peer/tone-ffmpeg.wav");
    // Guards the iterator arithmetic below, which skips 44 bytes.
    ASSERT_GT(sox.size(), 44u);
    ASSERT_FALSE(ffmpeg.empty());
    const PeerSoundFilesTestBytes samples(sox.begin() + 44, sox.end()); // sox writes the canonical header
    ASSERT_EQ(samples.size(), 2205u * 2) << "0.2 s of 11,025 Hz";
    for (const PeerSoundFilesTestBytes* file : {&sox, &ffmpeg}) {
        Kavra::KaMemoryStreamReader reader(file->data(), std::uint32_t(file->size()));
        auto decoder = CreateDecoder(&reader, kSoundFormatDetect);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->GetWaveFormat().samplesPerSecond, 11025u);
        EXPECT_EQ(decoder->GetWaveFormat().channels, 1);
        EXPECT_EQ(decoder->GetWaveFormat().bitsPerSample, 16);
        // Counts the sample data alone, 2205 * 2 = 4410 bytes, without the chunks around it. A
        // decoder that assumed a fixed header length would take the extra chunk for sound.
        EXPECT_EQ(decoder->GetTotalBytes(), samples.size());
        // The small capacity does not divide 4410, so the decoder has to carry its position over
        // several reads and end on a partial one.
        EXPECT_EQ(PeerSoundFilesTestDecodeAll(*decoder, 1000), samples) << (file == &sox ? "sox" : "ffmpeg");
    }
}

} // namespace
