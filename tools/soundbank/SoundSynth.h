#pragma once
// Small synthesised sounds for fixtures and sample content.

#include <cstdint>
#include <vector>

namespace soundbank {

struct ToneSpec {
    double frequency = 440.0; // Hz at the start
    double endFrequency = 0.0; // Hz at the end; 0 keeps the start frequency
    double seconds = 1.0;
    std::uint32_t rate = 22050;
    std::uint16_t channels = 1;
    double amplitude = 0.5; // of full scale
    double fadeSeconds = 0.01; // linear fade in and out against clicks
};

/// Interleaved 16-bit samples of a sine tone (a sweep when endFrequency is set); empty when
/// the length is under one sample or past a 32-bit count of them.
std::vector<std::int16_t> SynthesiseTone(const ToneSpec& spec);

/// Interleaved 16-bit samples whose every frame holds its own index (wrapping at 32768) in
/// every channel: a position can be read back from any decoded sample.
std::vector<std::int16_t> SynthesiseCounter(std::uint32_t frames, std::uint16_t channels);

} // namespace soundbank
