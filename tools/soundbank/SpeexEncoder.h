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

/// The whole .spx file; empty for a rate without a Speex mode. Laid out as the standard encoder
/// does: the header and comment pages, then the audio packets, the last carrying the
/// end-of-stream mark; granule positions count the samples given less the encoder's delay, so
/// a decoder that follows them gives back exactly as many samples as were encoded. The first
/// audio packet has a page of its own, which tells a decoder that delay.
std::vector<std::uint8_t> EncodeSpeex(const SpeexSpec& spec, const std::vector<std::int16_t>& samples);

} // namespace soundbank
