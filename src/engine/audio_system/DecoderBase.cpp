/*
 * Derives a complete 16-bit PCM format record from just a channel count and a sample rate.
 */
#include "engine/audio_system/DecoderBase.h"

namespace Kavra::AudioSystem {

void DecoderBase::SetPcm16Format(std::uint16_t channels, std::uint32_t rate)
{
    format_.formatTag = kWaveFormatPcm;
    format_.channels = channels;
    format_.samplesPerSecond = rate;
    format_.bitsPerSample = 16;
    // Two bytes per sample: stereo at 44100 gives blocks of 4 bytes and 176400 bytes per second.
    format_.blockAlign = std::uint16_t(channels * 2);
    format_.averageBytesPerSecond = format_.blockAlign * rate;
    format_.extraSize = 0;
}

} // namespace Kavra::AudioSystem
