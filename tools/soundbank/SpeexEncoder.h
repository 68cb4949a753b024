#pragma once
// Encodes 16-bit mono PCM as an Ogg Speex stream.

#include <cstdint>
#include <vector>

namespace soundbank {

struct SpeexSpec {
    std::uint32_t rate = 16000; // 8000 narrowband, 16000 wideband, 32000 ultra-wideband
    int framesPerPacket = 1;
    int quality = 8; // 0 .. 10
    /// Frames per packet written into the header; 0 writes the real value. Lets tests make
    /// headers that lie.
    int declaredFramesPerPacket = 0;
};

/// The whole .spx file; empty for a rate without a Speex mode. The stream leads with one
/// silent packet and ends with another that carries the end-of-stream mark, because the
/// engine's decoder consumes the first audio packet with the headers and does not decode
/// the end-of-stream packet; every sample given is therefore decoded.
std::vector<std::uint8_t> EncodeSpeex(const SpeexSpec& spec, const std::vector<std::int16_t>& samples);

} // namespace soundbank
