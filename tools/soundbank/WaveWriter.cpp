/*
 * Builds a complete PCM WAVE file in memory by appending header fields in file order and then the
 * sample data. The overload for 16-bit samples turns them into bytes and hands them to the byte
 * version, which writes the header.
 */
#include "soundbank/WaveWriter.h"

#include <cstring>

namespace soundbank {

namespace {

// Low byte first, as RIFF requires on any machine: 0x1234 is written as 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, std::uint16_t(v));
    Put16(out, std::uint16_t(v >> 16));
}

// The array type accepts only four-letter literals; the closing zero is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    // Byte by byte: a range insert of a string literal trips a false overflow warning at -O2.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint16_t kFormatPcm = 1;

} // namespace

std::vector<std::uint8_t> WriteWave(const WaveLayout& layout, const std::uint8_t* pcm,
                                    std::uint32_t bytes)
{
    // Bytes per frame across all channels: 16-bit stereo gives 2 * 2 = 4.
    const std::uint16_t blockAlign = std::uint16_t(layout.channels * (layout.bitsPerSample / 8));
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + bytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so 100 data bytes give 136.
    Put32(out, kHeaderBytes - 8 + bytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, layout.channels);
    Put32(out, layout.rate);
    Put32(out, layout.rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, layout.bitsPerSample);
    PutTag(out, "data");
    Put32(out, bytes);
    out.insert(out.end(), pcm, pcm + bytes);
    return out;
}

std::vector<std::uint8_t> WriteWave(const WaveLayout& layout, const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> pcm(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The unsigned cast keeps the bit pattern of negative samples: -2 is 0xFFFE and is stored
        // as FE FF.
        pcm[2 * i] = std::uint8_t(std::uint16_t(samples[i]));
        pcm[2 * i + 1] = std::uint8_t(std::uint16_t(samples[i]) >> 8);
    }
    return WriteWave(layout, pcm.data(), std::uint32_t(pcm.size()));
}

} // namespace soundbank
