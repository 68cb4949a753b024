// Opens any bytes as a sound through the decoder factory, under every format code the game
// names and with sniffing, and plays each decoder as a source does: reads in steps of several
// sizes, seeks to the start, the loop points and beyond, reads again. Nothing may crash, leak
// or read out of bounds.

#include "engine/audio_system/SoundDecoderFactory.h"
#include "engine/io/KaMemoryStreamReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Kavra::AudioSystem;

// Enough to reach the end of every seed; a fuzzed header may promise far more.
constexpr std::size_t kMaxBytesDecoded = 4 << 20;

void Drain(DecoderBase& decoder, std::vector<std::uint8_t>& buffer, std::uint32_t step)
{
    std::size_t total = 0;
    std::uint32_t got = 0;
    while (total < kMaxBytesDecoded && decoder.Read(buffer.data(), step, &got) && got > 0)
        total += got;
}

void Play(const std::uint8_t* data, std::size_t size, int format)
{
    Kavra::KaMemoryStreamReader reader(data, std::uint32_t(size));
    auto decoder = CreateDecoder(&reader, format);
    if (!decoder)
        return;
    std::vector<std::uint8_t> buffer(65536);
    decoder->Read(buffer.data(), 100, nullptr); // less than any packet or step
    Drain(*decoder, buffer, 4096);
    decoder->Tell();
    for (double target : {0.0, decoder->GetLoopStart(), decoder->GetLoopEnd(), 0.5, 1e9, -1.0}) {
        if (decoder->Seek(target)) {
            decoder->Tell();
            Drain(*decoder, buffer, std::uint32_t(buffer.size()));
        }
    }
    decoder->Close();
    decoder->Read(buffer.data(), 4096, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    for (int format : {kSoundFormatDetect, kSoundFormatWave, kSoundFormatVorbis, kSoundFormatSpeex})
        Play(data, size, format);
    return 0;
}
