#pragma once
// Writes canonical RIFF WAVE files: the 44-byte header, then the PCM data.

#include <cstdint>
#include <vector>

namespace soundbank {

struct WaveLayout {
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bitsPerSample = 16;
};

/// The whole file: "RIFF" size "WAVE", a 16-byte "fmt " chunk (PCM), a "data" chunk.
std::vector<std::uint8_t> WriteWave(const WaveLayout& layout, const std::uint8_t* pcm,
                                    std::uint32_t bytes);
/// The same for 16-bit interleaved samples.
std::vector<std::uint8_t> WriteWave(const WaveLayout& layout, const std::vector<std::int16_t>& samples);

} // namespace soundbank
