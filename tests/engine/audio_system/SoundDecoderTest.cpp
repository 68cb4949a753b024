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

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Kavra::AudioSystem;
using Bytes = std::vector<std::uint8_t>;

Bytes WaveFixture(std::uint32_t frames = 1000)
{
    return soundbank::WriteWave({1, 8000, 16}, soundbank::SynthesiseCounter(frames, 1));
}

Bytes VorbisFixture(std::vector<std::string> comments = {}, double seconds = 0.5)
{
    soundbank::ToneSpec tone;
    tone.rate = 8000;
    tone.seconds = seconds;
    return soundbank::EncodeVorbis({1, 8000, 0.3f, std::move(comments)}, soundbank::SynthesiseTone(tone));
}

Bytes SpeexFixture(std::uint32_t rate = 16000, int framesPerPacket = 1, int declared = 0,
                   std::size_t samples = 16000)
{
    soundbank::ToneSpec tone;
    tone.rate = rate;
    tone.seconds = double(samples) / rate;
    return soundbank::EncodeSpeex({rate, framesPerPacket, 8, declared}, soundbank::SynthesiseTone(tone));
}

Bytes Text(const char* text, std::size_t size)
{
    return Bytes(text, text + size);
}

// Reads everything the decoder gives in chunks of the capacity.
Bytes DecodeAll(DecoderBase& decoder, std::uint32_t capacity = 65536)
{
    Bytes all, chunk(capacity);
    for (;;) {
        std::uint32_t got = 0;
        if (!decoder.Read(chunk.data(), capacity, &got))
            ADD_FAILURE() << "read failed";
        if (got == 0)
            return all;
        all.insert(all.end(), chunk.begin(), chunk.begin() + got);
    }
}

TEST(SoundDecoderTest, SniffsTheFormatFromTheFirstBytes)
{
    const struct {
        const char* name;
        Bytes bytes;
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
    const Bytes wave = WaveFixture(), vorbis = VorbisFixture(), speex = SpeexFixture();
    const struct {
        const char* name;
        const Bytes* bytes;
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
    const Bytes file = WaveFixture(1000);
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    WaveDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    const WaveFormat& format = decoder.GetWaveFormat();
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSecond, 8000u);
    EXPECT_EQ(format.averageBytesPerSecond, 16000u);
    EXPECT_EQ(format.blockAlign, 2);
    EXPECT_EQ(decoder.GetTotalBytes(), 2000u);

    EXPECT_EQ(DecodeAll(decoder, 300), Bytes(file.begin() + 44, file.end()));
    EXPECT_FALSE(decoder.Seek(0.5)) << "only the start can be sought";
    ASSERT_TRUE(decoder.Seek(0.0));
    EXPECT_EQ(DecodeAll(decoder).size(), 2000u);
    EXPECT_EQ(decoder.Tell(), 0.0);
    decoder.Close();
    std::uint32_t got = 0;
    std::uint8_t byte;
    EXPECT_FALSE(decoder.Read(&byte, 1, &got)) << "closed";
}

TEST(SoundDecoderTest, WaveAcceptsOnlyTheCanonicalPcmHeader)
{
    Bytes extended = WaveFixture(10); // fmt chunk of 18 bytes: an extended format
    extended[16] = 18;
    extended.insert(extended.begin() + 36, {0, 0});
    Bytes floating = WaveFixture(10);
    floating[20] = 3;
    Bytes otherForm = WaveFixture(10);
    std::memcpy(otherForm.data() + 8, "AVI ", 4);
    Bytes headerOnly = WaveFixture(10);
    headerOnly.resize(43);
    for (const Bytes* file : {&extended, &floating, &otherForm, &headerOnly}) {
        Kavra::KaMemoryStreamReader reader(file->data(), std::uint32_t(file->size()));
        WaveDecoder decoder;
        EXPECT_FALSE(decoder.Open(&reader)) << "case " << (file - &extended);
    }
}

TEST(SoundDecoderTest, WaveWithADataSizePastTheFileReadsWhatIsThere)
{
    Bytes file = WaveFixture(100);
    file[41] = 0x7f; // claims about 32 KB more than the file holds
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    WaveDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    EXPECT_EQ(DecodeAll(decoder).size(), 200u);
}

TEST(SoundDecoderTest, VorbisReadsLoopPointsFromItsExactComments)
{
    const std::string longComment = "LOOP_START=" + std::string(250, '0') + "3.5"; // 264 bytes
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
        const Bytes file = VorbisFixture(c.comments);
        Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
        VorbisDecoder decoder;
        ASSERT_TRUE(decoder.Open(&reader)) << c.name;
        EXPECT_EQ(decoder.GetLoopStart(), c.loopStart) << c.name;
        EXPECT_EQ(decoder.GetLoopEnd(), c.loopEnd) << c.name;
    }
}

TEST(SoundDecoderTest, VorbisDecodesSixteenBitPcmAndRewinds)
{
    const Bytes file = VorbisFixture({}, 0.5);
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    VorbisDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    EXPECT_FALSE(decoder.Open(&reader)) << "already open";
    const WaveFormat& format = decoder.GetWaveFormat();
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.blockAlign, 2);
    EXPECT_EQ(format.averageBytesPerSecond, 16000u);

    std::uint8_t small[4095];
    std::uint32_t got = 1;
    EXPECT_TRUE(decoder.Read(small, sizeof small, &got));
    EXPECT_EQ(got, 0u) << "less than one step of room decodes nothing";

    const Bytes pcm = DecodeAll(decoder);
    EXPECT_EQ(pcm.size(), 8000u) << "0.5 s of 8 kHz mono";
    double energy = 0;
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
        energy += std::abs(std::int16_t(pcm[i] | (pcm[i + 1] << 8)));
    EXPECT_GT(energy / 4000, 1000) << "the tone is there";

    ASSERT_TRUE(decoder.Seek(0.25));
    EXPECT_NEAR(decoder.Tell(), 0.25, 0.01);
    EXPECT_EQ(DecodeAll(decoder).size(), 4000u) << "ended data is readable again after a seek";
}

TEST(SoundDecoderTest, VorbisRefusesWhatIsNotVorbis)
{
    const Bytes speex = SpeexFixture();
    const Bytes wave = WaveFixture();
    for (const Bytes* file : {&speex, &wave}) {
        Kavra::KaMemoryStreamReader reader(file->data(), std::uint32_t(file->size()));
        VorbisDecoder decoder;
        EXPECT_FALSE(decoder.Open(&reader));
    }
}

TEST(SoundDecoderTest, SpeexDecodesEveryEncodedSampleForEachMode)
{
    const struct {
        std::uint32_t rate;
        int framesPerPacket;
    } cases[] = {{8000, 1}, {16000, 2}, {32000, 3}};
    for (const auto& c : cases) {
        const std::size_t samples = c.rate / 2;
        const Bytes file = SpeexFixture(c.rate, c.framesPerPacket, 0, samples);
        Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
        SpeexDecoder decoder;
        ASSERT_TRUE(decoder.Open(&reader)) << c.rate;
        EXPECT_EQ(decoder.GetWaveFormat().samplesPerSecond, c.rate);
        EXPECT_EQ(decoder.GetWaveFormat().channels, 1);
        const Bytes pcm = DecodeAll(decoder);
        // Whole packets: the samples rounded up to a packet.
        const std::size_t packet = std::size_t(c.rate / 50) * c.framesPerPacket;
        EXPECT_EQ(pcm.size() / 2, (samples + packet - 1) / packet * packet) << c.rate;
        std::uint32_t got = 1;
        std::uint8_t buffer[8192];
        EXPECT_TRUE(decoder.Read(buffer, sizeof buffer, &got));
        EXPECT_EQ(got, 0u) << "finished";
        EXPECT_FALSE(decoder.Seek(0.0));
    }
}

TEST(SoundDecoderTest, SpeexRefusesPacketsLargerThanItsOutputBuffer)
{
    // Ultra-wideband frames are 640 samples: 3 per packet fit 2000 samples, 4 do not.
    const struct {
        int declared;
        bool opens;
    } cases[] = {{3, true}, {4, false}, {1 << 30, false}, {-5, true}};
    for (const auto& c : cases) {
        const Bytes file = SpeexFixture(32000, 1, c.declared);
        Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
        SpeexDecoder decoder;
        EXPECT_EQ(decoder.Open(&reader), c.opens) << c.declared;
    }
}

TEST(SoundDecoderTest, SpeexNeverWritesPastTheCallersBuffer)
{
    const Bytes file = SpeexFixture(16000, 2);
    Kavra::KaMemoryStreamReader reader(file.data(), std::uint32_t(file.size()));
    SpeexDecoder decoder;
    ASSERT_TRUE(decoder.Open(&reader));
    std::vector<std::uint8_t> buffer(1280 + 1000, 0xAB); // one 1280-byte packet and a bit
    std::uint32_t got = 0;
    EXPECT_FALSE(decoder.Read(buffer.data(), 1000, &got)) << "no room for one packet";
    ASSERT_TRUE(decoder.Read(buffer.data(), 2000, &got));
    EXPECT_EQ(got, 1280u);
    EXPECT_EQ(buffer[1280], 0xAB);
}

} // namespace
