/*
 * Computes interleaved 16-bit samples in memory, either a faded sine tone or sweep, or a counting
 * pattern. The two functions share no state, and the same arguments give the same samples.
 */
#include "soundbank/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace soundbank {

std::vector<std::int16_t> SynthesiseTone(const ToneSpec& spec)
{
    // A length under one sample or past a 32-bit count makes no samples, rather than wrapping
    // into a huge count.
    const double wanted = spec.seconds * spec.rate;
    const auto frames = wanted >= 1.0 && wanted < 4294967295.0 ? std::uint32_t(wanted) : 0u;
    const double endFrequency = spec.endFrequency > 0.0 ? spec.endFrequency : spec.frequency;
    // At least one frame, so a fade of zero seconds does not divide by zero below.
    const double fadeFrames = std::max(1.0, spec.fadeSeconds * spec.rate);
    std::vector<std::int16_t> samples(std::size_t(frames) * spec.channels);
    double phase = 0.0;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = frames > 1 ? double(i) / (frames - 1) : 0.0;
        const double frequency = spec.frequency + (endFrequency - spec.frequency) * t;
        // The lower of the two ramps wins, so the first and last frames are silent. At 22050 Hz a
        // 0.01 s fade spans 220.5 frames, and frame 110 plays at about half level.
        const double fade = std::min({1.0, i / fadeFrames, (frames - 1 - i) / fadeFrames});
        const double value = std::sin(phase) * spec.amplitude * fade * 32767.0;
        for (std::uint16_t c = 0; c < spec.channels; ++c)
            samples[std::size_t(i) * spec.channels + c] = std::int16_t(std::lround(value));
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += 2.0 * M_PI * frequency / spec.rate;
    }
    return samples;
}

std::vector<std::int16_t> SynthesiseCounter(std::uint32_t frames, std::uint16_t channels)
{
    std::vector<std::int16_t> samples(std::size_t(frames) * channels);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (std::uint16_t c = 0; c < channels; ++c)
            samples[std::size_t(i) * channels + c] = std::int16_t(i % 32768);
    return samples;
}

} // namespace soundbank
