#pragma once
// Encodes 16-bit PCM as an Ogg Vorbis stream with user comments (loop points).

#include <cstdint>
#include <string>
#include <vector>

namespace soundbank {

struct VorbisSpec {
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    float quality = 0.3f; // -0.1 .. 1.0
    /// Each "NAME=value", e.g. "LOOP_START=3.5" (seconds).
    std::vector<std::string> comments;
};

/// The whole .ogg file; empty when the encoder refuses the channel count or rate.
std::vector<std::uint8_t> EncodeVorbis(const VorbisSpec& spec, const std::vector<std::int16_t>& samples);

/// The loop-point comments the engine reads, for the seconds given (negative: none).
std::vector<std::string> LoopComments(double loopStart, double loopEnd);

} // namespace soundbank
