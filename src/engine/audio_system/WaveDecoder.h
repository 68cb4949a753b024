#pragma once
// Plain PCM in a RIFF WAVE file: the "fmt " and "data" chunks, whatever other chunks stand
// around them.

#include "engine/audio_system/DecoderBase.h"

namespace Kavra::AudioSystem {

class WaveDecoder : public DecoderBase {
public:
    ~WaveDecoder() override { Close(); }

    /// Walks the chunks after "RIFF" and "WAVE", skipping those it does not use (odd sizes are
    /// padded to even). False unless a "fmt " chunk of 16 bytes with format tag 1 (PCM) comes
    /// before a "data" chunk, and false when the data chunk claims more bytes than the stream
    /// holds (a file cut short).
    bool Open(IO::StreamIO::IKavraStreamReader* reader) override;
    void Close() override;
    /// Reads the file's own PCM up to the end of the data chunk; false when the stream gives
    /// fewer bytes than it was asked for (what it gave is counted).
    bool Read(void* buffer, std::uint32_t capacity, std::uint32_t* count) override;
    /// Always 0.0.
    double Tell() override { return 0.0; }
    /// Only 0.0 is accepted: back to the first PCM byte.
    bool Seek(double seconds) override;

private:
    bool ReadFormat(IO::StreamIO::IKavraStreamReader* reader, std::uint32_t size);

    std::uint32_t dataStart_ = 0;
};

} // namespace Kavra::AudioSystem
