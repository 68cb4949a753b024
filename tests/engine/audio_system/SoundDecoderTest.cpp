/*
 * Encodes small sounds in memory and runs them through the Wave, Vorbis and Speex decoders,
 * checking format sniffing, decoded bytes and refusals. A test builds a file as a byte vector, in
 * some cases damages it at a known offset, wraps it in a memory reader and opens a decoder on that
 * reader. The reader carries a position, so a new decoder gets a new reader, declared first and
 * therefore destroyed last. A read that succeeds with zero bytes marks the end of the sound, while
 * a false result marks a failure, and several tests rest on that difference.
 */
#include "engine/audio_system/SoundDecoderFactory.h"
#include "engine/audio_system/SpeexDecoder.h"
#include "engine/audio_system/VorbisDecoder.h"
#include "engine/audio_system/WaveDecoder.h"
#include "engine/io/KaMemoryStreamReader.h"
#include "soundbank/SoundSynth.h"
#include "soundbank/SpeexEncoder.h"
#include "soundbank/VorbisEncoder.h"
#include "soundbank/WaveWriter.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Kavra::AudioSystem;
using SoundDecoderTestBytes = std::vector<std::uint8_t>;

SoundDecoderTestBytes WaveFixture(std::uint32_t frames = 1000)
{
    // Mono, 16 bits: each frame is 2 bytes, after a header of 44 bytes. The tests below patch that
    // header by offset, so they depend on this exact layout.
    return soundbank::WriteWave({1, 8000, 16}, soundbank::SynthesiseCounter(frames, 1));
}

SoundDecoderTestBytes VorbisFixture(std::vector<std::string> comments = {}, double seconds = 0.5)
{
    // The tone must have the rate given to the encoder, or its length in seconds would change. The
    // default 0.5 s makes 4000 samples, which decode to 8000 bytes.
    soundbank::ToneSpec tone;
    tone.rate = 8000;
    tone.seconds = seconds;
    return soundbank::EncodeVorbis({1, 8000, 0.3f, std::move(comments)}, soundbank::SynthesiseTone(tone));
}

SoundDecoderTestBytes SpeexFixture(std::uint32_t rate = 16000, int framesPerPacket = 1, int declared = 0,
                   std::size_t samples = 16000)
{
    // The tone is specified in seconds, so the sample count is divided by the rate: 4000 samples
    // at 8000 Hz become 0.5 s. The declared count goes to the encoder apart from the real frames
    // per packet, so a test can make the two disagree.
    soundbank::ToneSpec tone;
    tone.rate = rate;
    tone.seconds = double(samples) / rate;
    return soundbank::EncodeSpeex({rate, framesPerPacket, 8, declared}, soundbank::SynthesiseTone(tone));
}

SoundDecoderTestBytes Text(const char* text, std::size_t size)
{
    // The size is passed in because the literals hold zero bytes, at which a length taken from the
    // C string would stop.
    return SoundDecoderTestBytes(text, text + size);
}

// Reads everything the decoder gives in chunks of the capacity.
SoundDecoderTestBytes SoundDecoderTestDecodeAll(DecoderBase& decoder, std::uint32_t capacity = 65536)
{
    SoundDecoderTestBytes all, chunk(capacity);
    // The loop ends on zero bytes, not on a failed read. A failure is recorded without leaving,
    // since a fatal gtest assertion cannot be used in a function that returns a value; as got is
    // reset each round, a failed read that leaves it alone also ends the loop.
    for (;;) {
        std::uint32_t got = 0;
        if (!decoder.Read(chunk.data(), capacity, &got))
            ADD_FAILURE() << "read failed";
        if (got == 0)
            return all;
        // Only the first got bytes belong to this read; the rest of the chunk is left from earlier
        // rounds.
        all.insert(all.end(), chunk.begin(), chunk.begin() + got);
    }
}

TEST(SoundDecoderTest, SniffsTheFormatFromTheFirstBytes)
{
    // RIFF alone is not enough for a wave: the form name at byte 8 must match too, so a file cut
    // at 6 bytes stays undetected. The Ogg signature needs four bytes, and three are refused as
    // well.
    const struct {
        const char* name;
        SoundDecoderTestBytes bytes;
        int expected;
    } cases[] = {
        {"wave", WaveFixture(10), kSoundFormatWave},
        {"riff of another form", Text("RIFF\0\0\0\0AVI LIST", 16), kSoundFormatDetect},
        {"ogg", VorbisFixture(), kSoundFormatVorbis},
        {"ogg speex counts as vorbis", SpeexFixture(), kSoundFormatVorbis},
        {"three bytes", Text("Ogg", 3), kSoundFormatDetect},
        {"riff cut before its form", Text("RIFF\0\0", 6), kSoundFormatDetect},
        {"anything else", Text("ID3\3\0\0\0\0\0\0", 10), kSoundFormatDetect},
    };
    for (const auto& c : cases) {
        Kavra::KaMemoryStreamReader reader(c.bytes.data(), std::uint32_t(c.bytes.size()));
        EXPECT_EQ(SniffSoundFormat(&reader), c.expected) << c.name;
    }
}

TEST(SoundDecoderTest, FactoryOpensTheNamedOrSniffedFormat)
{
    // Speex also travels in Ogg pages, so sniffing takes it for Vorbis and the open then fails; a
    // caller has to name format 3 to get it. Format 0 asks for sniffing, 1 is wave, 2 is Vorbis,
    // and 4 stands for a code the factory does not know.
    const SoundDecoderTestBytes wave = WaveFixture(), vorbis = VorbisFixture(), speex = SpeexFixture();
    const struct {
        const char* name;
        const SoundDecoderTestBytes* bytes;
        int format;
        bool opens;
    } cases[] = {
        {"wave sniffed", &wave, 0, true},    {"vorbis sniffed", &vorbis, 0, true},
        {"speex sniffed is vorbis", &speex, 0, false}, {"speex named", &speex, 3, true},
        {"wave named", &wave, 1, true},      {"vorbis named as wave", &vorbis, 1, false},
        {"wave named as vorbis", &wave, 2, false}, {"unknown code", &wave, 4, false},
    };
    for (const auto& c : cases) {
        Kavra::KaMemoryStreamReader reader(c.bytes->data(), std::uint32_t(c.bytes->size()));
        auto decoder = CreateDecoder(&reader, c.format);
        EXPECT_EQ(decoder != nullptr, c.opens) << c.name;
    }
}

TEST(SoundDecoderTest, WaveReadsItsDataAndStopsAtItsEnd)
{
    const SoundDecoderTestBytes file = WaveFixture(1000);
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    WaveDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    const WaveFormat& format = decoder.GetWaveFormat();
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSecond, 8000u);
    // 8000 frames a second of 2 bytes each give 16000, and the 1000 frames of the fixture give the
    // 2000 bytes below.
    EXPECT_EQ(format.averageBytesPerSecond, 16000u);
    EXPECT_EQ(format.blockAlign, 2);
    EXPECT_EQ(decoder.GetTotalBytes(), 2000u);

    // 2000 bytes are six chunks of 300 and a rest of 200, so the end of the data falls inside a
    // chunk and the last read has to report a short count. Samples begin at byte 44: 12 of RIFF
    // header, 24 of fmt chunk and 8 of data chunk header.
    EXPECT_EQ(SoundDecoderTestDecodeAll(decoder, 300), SoundDecoderTestBytes(file.begin() + 44, file.end()));
    EXPECT_FALSE(decoder.Seek(0.5)) << "only the start can be sought";
    // All data has been read by now, so without this rewind the next pass would give nothing.
    ASSERT_TRUE(decoder.Seek(0.0));
    EXPECT_EQ(SoundDecoderTestDecodeAll(decoder).size(), 2000u);
    // The wave decoder reports 0.0 even with all 2000 bytes read, so its Tell cannot serve as a
    // playback position.
    EXPECT_EQ(decoder.Tell(), 0.0);
    decoder.Close();
    std::uint32_t got = 0;
    std::uint8_t byte;
    EXPECT_FALSE(decoder.Read(&byte, 1, &got)) << "closed";
}

TEST(SoundDecoderTest, WaveRefusesWhatIsNotPlainPcm)
{
    // Each file below starts as a valid wave and gets one change, so a refusal can be traced to
    // that change. Here byte 16 holds the fmt size, and the two added bytes go in at 36, where the
    // 24-byte fmt chunk that starts at 12 ends.
    SoundDecoderTestBytes extended = WaveFixture(10); // fmt chunk of 18 bytes: an extended format
    extended[16] = 18;
    extended.insert(extended.begin() + 36, {0, 0});
    SoundDecoderTestBytes floating = WaveFixture(10);
    // Byte 20 is the low byte of the format tag, where 1 means PCM and 3 means floating point.
    floating[20] = 3;
    SoundDecoderTestBytes otherForm = WaveFixture(10);
    std::memcpy(otherForm.data() + 8, "AVI ", 4);
    SoundDecoderTestBytes headerOnly = WaveFixture(10);
    // One byte less than the 44-byte header, so the data size field is incomplete.
    headerOnly.resize(43);
    SoundDecoderTestBytes dataFirst = WaveFixture(10); // "data" before "fmt ": no layout for its samples
    // The data chunk, from byte 36 to the end, moves to byte 12 and the fmt chunk lands behind it.
    // Ten frames make 20 bytes, an even size, so no pad byte is involved.
    std::rotate(dataFirst.begin() + 12, dataFirst.begin() + 36, dataFirst.end());
    SoundDecoderTestBytes noData = WaveFixture(10);
    // With its id replaced, the data chunk is skipped like an unknown one and the search runs into
    // the end of the file.
    std::memcpy(noData.data() + 36, "junk", 4);
    SoundDecoderTestBytes chunkPastTheEnd = WaveFixture(10);
    // The size reads as 0x7fffffff in little-endian order, so skipping this chunk would lead far
    // beyond the file. The real data chunk still follows it, yet the file must be refused.
    chunkPastTheEnd.insert(chunkPastTheEnd.begin() + 36, {'L', 'I', 'S', 'T', 0xff, 0xff, 0xff, 0x7f});
    for (const SoundDecoderTestBytes* file : {&extended, &floating, &otherForm, &headerOnly, &dataFirst, &noData, &chunkPastTheEnd}) {
        Kavra::KaMemoryStreamReader reader(file->data(), std::uint32_t(file->size()));
        WaveDecoder decoder;
        EXPECT_FALSE(decoder.Open(&reader)) << "case " << (file - &extended);
    }
}

// A RIFF chunk: id, little-endian size, body, and the pad byte after an odd size.
SoundDecoderTestBytes Chunk(const char* id, const SoundDecoderTestBytes& body)
{
    SoundDecoderTestBytes chunk(id, id + 4);
    const auto size = std::uint32_t(body.size());
    // The low byte goes first, so a size of 17 is written as 17, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back(std::uint8_t(size >> shift));
    chunk.insert(chunk.end(), body.begin(), body.end());
    // The pad byte is not counted in the size field: a body of 17 bytes makes a chunk of 8 + 17 +
    // 1 = 26. A decoder that forgets it would look for the next id one byte too early.
    if (size & 1)
        chunk.push_back(0);
    return chunk;
}

TEST(SoundDecoderTest, WaveSkipsTheChunksItDoesNotUse)
{
    const SoundDecoderTestBytes canonical = WaveFixture(7);
    // The fmt chunk is taken whole, header included, while only the bare samples are taken from
    // the data chunk, because Chunk writes a new header for them.
    const SoundDecoderTestBytes fmt(canonical.begin() + 12, canonical.begin() + 36);
    const SoundDecoderTestBytes samples(canonical.begin() + 44, canonical.end());
    const SoundDecoderTestBytes data = Chunk("data", samples);
    const SoundDecoderTestBytes list = Chunk("LIST", Text("INFOISFT\5\0\0\0tool\0", 17)); // odd: padded
    const SoundDecoderTestBytes fact = Chunk("fact", {7, 0, 0, 0});
    const struct {
        const char* name;
        std::vector<const SoundDecoderTestBytes*> chunks;
    } cases[] = {
        {"canonical", {&fmt, &data}},
        {"odd-sized chunk before fmt", {&list, &fmt, &data}},
        {"chunks between fmt and data", {&fmt, &list, &fact, &data}},
        {"chunk after data", {&fmt, &data, &list}},
    };
    for (const auto& c : cases) {
        // The RIFF size field stays 0, and Open still has to succeed.
        SoundDecoderTestBytes file = Text("RIFF\0\0\0\0WAVE", 12);
        for (const SoundDecoderTestBytes* chunk : c.chunks)
            file.insert(file.end(), chunk->begin(), chunk->end());
        Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
        WaveDecoder decoder;
        ASSERT_TRUE(decoder.Open(&reader)) << c.name;
        EXPECT_EQ(decoder.GetWaveFormat().samplesPerSecond, 8000u) << c.name;
        EXPECT_EQ(decoder.GetTotalBytes(), samples.size()) << c.name;
        // Seven frames are 14 bytes, so reads of 4 end with a short one of 2. With a chunk after
        // the data, this also shows that reading stops at the data size and does not run on into
        // the next chunk.
        EXPECT_EQ(SoundDecoderTestDecodeAll(decoder, 4), samples) << c.name;
        // The rewind must go to where the samples began, which differs by case: byte 44 in the
        // canonical file, but 12 + 26 + 24 + 8 = 70 when the padded chunk comes first.
        ASSERT_TRUE(decoder.Seek(0.0)) << c.name;
        EXPECT_EQ(SoundDecoderTestDecodeAll(decoder), samples) << c.name << ", again from the start";
    }
}

TEST(SoundDecoderTest, WaveCutShortOrClaimingMoreThanTheFileIsRefused)
{
    SoundDecoderTestBytes claims = WaveFixture(100);
    // Byte 43 is the top byte of the little-endian data size, so 200 becomes 0xff0000c8. Adding
    // that to an offset in 32 bits can wrap round, which a bounds check has to allow for.
    claims[43] = 0xff; // claims about 4 GB more than the file holds
    SoundDecoderTestBytes cut = WaveFixture(100);
    // The header still says 200 bytes but 199 are left, and Open refuses the file rather than
    // shortening the sound.
    cut.resize(cut.size() - 1); // the last sample loses a byte
    for (const SoundDecoderTestBytes* file : {&claims, &cut}) {
        Kavra::KaMemoryStreamReader reader(file->data(), std::uint32_t(file->size()));
        WaveDecoder decoder;
        EXPECT_FALSE(decoder.Open(&reader)) << file->size() << " bytes";
    }
}

TEST(SoundDecoderTest, VorbisReadsLoopPointsFromItsExactComments)
{
    // GCC 12 false positive (-O2 and above): it sees the inlined move of a long string read past the
    // short-string buffer it does not use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    const std::string longComment = "LOOP_START=" + std::string(250, '0') + "3.5"; // 264 bytes
#pragma GCC diagnostic pop
    // A value of -1.0 means that no loop point was found. The long comment would parse as 3.5, so
    // only its length keeps it out. The points may lie beyond the half second of audio, because
    // Open reports them without comparing them with the length. The expected numbers are exact in
    // binary, which allows plain equality.
    const struct {
        const char* name;
        std::vector<std::string> comments;
        double loopStart, loopEnd;
    } cases[] = {
        {"both", {"LOOP_START=3.5", "LOOP_END=10.25"}, 3.5, 10.25},
        {"none", {"TITLE=theme"}, -1.0, -1.0},
        {"name in lower case", {"loop_start=3.5"}, -1.0, -1.0},
        {"longer name", {"LOOP_STARTS=3.5"}, -1.0, -1.0},
        {"longer than 255 bytes", {longComment}, -1.0, -1.0},
        {"end only", {"LOOP_END=2"}, -1.0, 2.0},
    };
    for (const auto& c : cases) {
        const SoundDecoderTestBytes file = VorbisFixture(c.comments);
        Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
        VorbisDecoder decoder;
        ASSERT_TRUE(decoder.Open(&reader)) << c.name;
        EXPECT_EQ(decoder.GetLoopStart(), c.loopStart) << c.name;
        EXPECT_EQ(decoder.GetLoopEnd(), c.loopEnd) << c.name;
    }
}

TEST(SoundDecoderTest, VorbisDecodesSixteenBitPcmAndRewinds)
{
    const SoundDecoderTestBytes file = VorbisFixture({}, 0.5);
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    VorbisDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    EXPECT_FALSE(decoder.Open(&reader)) << "already open";
    const WaveFormat& format = decoder.GetWaveFormat();
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.blockAlign, 2);
    EXPECT_EQ(format.averageBytesPerSecond, 16000u);

    std::uint8_t small[4095];
    // Starting at 1 shows that Read itself writes the 0. The full 8000 bytes that follow show that
    // the small read used up no audio.
    std::uint32_t got = 1;
    EXPECT_TRUE(decoder.Read(small, sizeof small, &got));
    EXPECT_EQ(got, 0u) << "less than one step of room decodes nothing";

    const SoundDecoderTestBytes pcm = SoundDecoderTestDecodeAll(decoder);
    EXPECT_EQ(pcm.size(), 8000u) << "0.5 s of 8 kHz mono";
    // The mean of the absolute values tells real audio from a silent buffer of the right size.
    // Each sample is put together from its low and high byte, and the cast brings back the sign:
    // 0x18, 0xfc becomes 0xfc18, which is -1000.
    double energy = 0;
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
        energy += std::abs(std::int16_t(pcm[i] | (pcm[i + 1] << 8)));
    EXPECT_GT(energy / 4000, 1000) << "the tone is there";

    // Half of the sound is left after this: 0.25 s, or 2000 samples, or 4000 bytes. The decoder
    // had reached its end, so the seek also has to clear that state.
    ASSERT_TRUE(decoder.Seek(0.25));
    EXPECT_NEAR(decoder.Tell(), 0.25, 0.01);
    EXPECT_EQ(SoundDecoderTestDecodeAll(decoder).size(), 4000u) << "ended data is readable again after a seek";
}

// Counts what the decoder asks of its stream.
class CountingReader : public Kavra::KaMemoryStreamReader {
public:
    using KaMemoryStreamReader::KaMemoryStreamReader;
    bool Read(void* buffer, std::uint32_t count, std::uint32_t* read) override
    {
        // Counted before the call is passed on, so a call that fails counts too. The three
        // overrides share one counter, and tests compare it before and after an action.
        ++calls;
        return KaMemoryStreamReader::Read(buffer, count, read);
    }
    bool Seek(std::uint32_t position) override
    {
        ++calls;
        return KaMemoryStreamReader::Seek(position);
    }
    bool Tell(std::uint32_t* position) override
    {
        ++calls;
        return KaMemoryStreamReader::Tell(position);
    }
    int calls = 0;
};

TEST(SoundDecoderTest, VorbisRefusesSeeksOutsideTheStream)
{
    const SoundDecoderTestBytes file = VorbisFixture({}, 0.5);
    CountingReader reader(file.data(), std::uint32_t(file.size()));
    VorbisDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    // Open has already used the stream, so the count is taken after it and only later calls make a
    // difference.
    const int calls = reader.calls;
    // Valid targets run from 0 up to but not including the length. NaN compares false with
    // everything, so a check for below zero or past the end would let it through; the range has to
    // be tested so that NaN falls outside.
    for (double target : {-0.001, 0.5, 1e300, std::nan("")}) // 0.5 s: the end, where no sample starts
        EXPECT_FALSE(decoder.Seek(target)) << target;
    EXPECT_EQ(reader.calls, calls) << "refused before the stream is touched";
    // Sample 3992 of 4000, close to the end but still inside.
    ASSERT_TRUE(decoder.Seek(0.499));
    ASSERT_TRUE(decoder.Seek(0.25));
    EXPECT_EQ(SoundDecoderTestDecodeAll(decoder).size(), 4000u) << "a refused seek does not fail the decoder";
}

TEST(SoundDecoderTest, VorbisStopsAskingItsStreamOnceADecodeFails)
{
    // Twenty seconds put the middle of the file well behind the first reads, so some audio decodes
    // before the damage is met.
    SoundDecoderTestBytes file = VorbisFixture({}, 20.0);
    // A damaged byte in the audio makes its page fail its checksum: the data has a hole.
    file[file.size() / 2] ^= 0x55;
    CountingReader reader(file.data(), std::uint32_t(file.size()));
    VorbisDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    std::vector<std::uint8_t> buffer(8192);
    std::uint32_t got = 0;
    int reads = 0;
    bool read = true;
    // Both a failure and an end stop this loop; read keeps which of them it was for the assertion
    // below.
    while ((read = decoder.Read(buffer.data(), std::uint32_t(buffer.size()), &got)) && got > 0)
        ++reads;
    ASSERT_GT(reads, 0) << "the audio before the damage plays";
    ASSERT_FALSE(read) << "the decoder failed rather than ended";
    // From here on the failure is permanent: reads and seeks are refused, even to the start, and
    // Tell falls back to 0.0, all without touching the stream.
    const int calls = reader.calls;
    EXPECT_FALSE(decoder.Read(buffer.data(), std::uint32_t(buffer.size()), &got));
    EXPECT_FALSE(decoder.Seek(0.0));
    EXPECT_EQ(decoder.Tell(), 0.0);
    EXPECT_EQ(reader.calls, calls) << "nothing more is asked of the stream";
}

// The stream's last page made to declare `extra` more samples than its packets hold, its
// checksum set again: a file whose audio ends early with no page damaged.
SoundDecoderTestBytes DeclaringMoreThanItHolds(SoundDecoderTestBytes file, std::int64_t extra)
{
    // The last place where the four-byte page signature could fit; the walk goes back from there.
    // The input must be an Ogg file, as its first page is what stops the walk at the latest.
    std::size_t last = file.size() - 4;
    while (std::memcmp(&file[last], "OggS", 4) != 0)
        --last;
    std::uint8_t* page = &file[last];
    // The granule position, 8 bytes at offset 6 of the page header, counts the samples up to the
    // end of that page. For 10 s at 8 kHz, 80000 becomes 88000, so the stream claims 11 s.
    std::int64_t granule = 0;
    std::memcpy(&granule, page + 6, sizeof granule); // little-endian, as the machine
    granule += extra;
    std::memcpy(page + 6, &granule, sizeof granule);
    ogg_page header{};
    header.header = page;
    // A page header has 27 fixed bytes and a table with one byte per segment, whose count is at
    // byte 26. This is the last page, so its body is the rest of the file.
    header.header_len = 27 + page[26];
    header.body = page + header.header_len;
    header.body_len = long(file.size() - last) - header.header_len;
    // The checksum covers the changed header. Without this call the page would be dropped as
    // damaged, and the test would meet a hole instead of an early end.
    ogg_page_checksum_set(&header);
    return file;
}

TEST(SoundDecoderTest, VorbisEndingBeforeItsDeclaredLengthFailsAndRefusesItsLoopSeek)
{
    // Long enough for its audio to span several pages: the first page's position stays true.
    const SoundDecoderTestBytes file = DeclaringMoreThanItHolds(VorbisFixture({"LOOP_START=10.5", "LOOP_END=10.9"}, 10.0), 8000);
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    VorbisDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    std::vector<std::uint8_t> buffer(1 << 16);
    // The 10 s that are really there come to 80000 samples, or 160000 bytes.
    std::uint32_t got = 0, total = 0;
    bool read = true;
    while ((read = decoder.Read(buffer.data(), std::uint32_t(buffer.size()), &got)) && got > 0)
        total += got;
    EXPECT_GE(total, 160000u) << "the audio that is there plays";
    EXPECT_FALSE(read) << "an early end is a failure, not the end of the sound";
    // 10.5 s lies within the declared 11 s, so a check against the length alone would accept it.
    EXPECT_FALSE(decoder.Seek(10.5)) << "the loop start lies in the part that is missing";
    EXPECT_FALSE(decoder.Seek(0.0));
}

TEST(SoundDecoderTest, VorbisRefusesWhatIsNotVorbis)
{
    // Speex passes as Ogg and must be refused by its headers; the wave is not Ogg at all.
    const SoundDecoderTestBytes speex = SpeexFixture();
    const SoundDecoderTestBytes wave = WaveFixture();
    for (const SoundDecoderTestBytes* file : {&speex, &wave}) {
        Kavra::KaMemoryStreamReader reader(file->data(), std::uint32_t(file->size()));
        VorbisDecoder decoder;
        EXPECT_FALSE(decoder.Open(&reader));
    }
}

TEST(SoundDecoderTest, SpeexGivesBackExactlyTheEncodedSamplesForEachMode)
{
    // The last two cases do not fill whole packets: 100 samples are less than one 160-sample frame
    // at 8 kHz, and 30000 samples are 31.25 packets of 3 × 320. Their exact length comes back only
    // if the padding is cut.
    const struct {
        std::uint32_t rate;
        int framesPerPacket;
        std::size_t samples;
    } cases[] = {{8000, 1, 4000}, {16000, 2, 8000}, {32000, 3, 16000}, {8000, 1, 100}, {16000, 3, 30000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.samples << " samples");
        const SoundDecoderTestBytes file = SpeexFixture(c.rate, c.framesPerPacket, 0, c.samples);
        Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
        SpeexDecoder decoder;
        ASSERT_TRUE(decoder.Open(&reader));
        EXPECT_EQ(decoder.GetWaveFormat().samplesPerSecond, c.rate);
        EXPECT_EQ(decoder.GetWaveFormat().channels, 1);
        // The encoder's delay is cut from the start and the padding from the end.
        const SoundDecoderTestBytes pcm = SoundDecoderTestDecodeAll(decoder);
        EXPECT_EQ(pcm.size() / 2, c.samples);
        std::uint32_t got = 1;
        std::uint8_t buffer[8192];
        EXPECT_TRUE(decoder.Read(buffer, sizeof buffer, &got));
        EXPECT_EQ(got, 0u) << "finished";
        // Speex refuses even a seek to the start, so playing it again takes a new decoder.
        EXPECT_FALSE(decoder.Seek(0.0));
    }
}

TEST(SoundDecoderTest, SpeexCutShortReportsTheBreakAfterWhatItDecoded)
{
    SoundDecoderTestBytes file = SpeexFixture(8000, 1, 0, 8000);
    file.resize(file.size() - 200); // the last page loses its end, and with it the end-of-stream packet
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    SpeexDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    std::vector<std::uint8_t> buffer(1 << 16);
    std::uint32_t got = 0;
    // The buffer could hold the whole second of audio, so this one call runs into the break. It
    // still succeeds with what it decoded, and the failure is held back for the next call.
    ASSERT_TRUE(decoder.Read(buffer.data(), std::uint32_t(buffer.size()), &got));
    EXPECT_GT(got, 0u) << "the pages before the break play";
    EXPECT_FALSE(decoder.Read(buffer.data(), std::uint32_t(buffer.size()), &got));
}

TEST(SoundDecoderTest, SpeexRefusesPacketsLargerThanItsOutputBuffer)
{
    // Ultra-wideband frames are 640 samples: 3 per packet fit 2000 samples, 4 do not.
    const struct {
        // Three frames need 1920 samples and four need 2560. 1 << 30 times 640 is a multiple of
        // 2^32, so a 32-bit product would wrap to 0 and seem to fit; the count has to be checked
        // before multiplying. A negative count does not prevent opening.
        int declared;
        bool opens;
    } cases[] = {{3, true}, {4, false}, {1 << 30, false}, {-5, true}};
    for (const auto& c : cases) {
        const SoundDecoderTestBytes file = SpeexFixture(32000, 1, c.declared);
        Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
        SpeexDecoder decoder;
        EXPECT_EQ(decoder.Open(&reader), c.opens) << c.declared;
    }
}

TEST(SoundDecoderTest, SpeexNeverWritesPastTheCallersBuffer)
{
    const SoundDecoderTestBytes file = SpeexFixture(16000, 2);
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    SpeexDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    // Two frames of 320 samples at 2 bytes each make the 1280. The marker value fills the vector
    // beyond that, so a write past the packet becomes visible.
    std::vector<std::uint8_t> buffer(1280 + 1000, 0xAB); // one 1280-byte packet and a bit
    std::uint32_t got = 0;
    // A buffer too small for a packet is an error, not a partial read, but it does not stop the
    // decoder: the next call goes on.
    EXPECT_FALSE(decoder.Read(buffer.data(), 1000, &got)) << "no room for one packet";
    // The first packet loses the encoder's delay; the next fills no more than one packet.
    ASSERT_TRUE(decoder.Read(buffer.data(), 2000, &got));
    EXPECT_GT(got, 0u);
    EXPECT_LT(got, 1280u);
    // The marker is set again because the first packet has overwritten it. 2000 bytes have room
    // for one packet but not for two, so byte 1280 must keep its value; the reported count alone
    // would not reveal an overrun.
    std::fill(buffer.begin(), buffer.end(), 0xAB);
    ASSERT_TRUE(decoder.Read(buffer.data(), 2000, &got));
    EXPECT_EQ(got, 1280u);
    EXPECT_EQ(buffer[1280], 0xAB);
}

} // namespace
