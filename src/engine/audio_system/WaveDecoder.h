#pragma once
// Plain PCM in a canonical RIFF WAVE file (the 44-byte header, then the data).

#include "engine/audio_system/DecoderBase.h"

namespace Kavra::AudioSystem {

class WaveDecoder : public DecoderBase {
public:
    ~WaveDecoder() override { Close(); }

    /// False unless the stream begins with the canonical header: "RIFF", "WAVE", "fmt " of
    /// size 16, format tag 1. Bytes 40..43 are taken as the data size, whatever chunk stands there.
    bool Open(IO::StreamIO::IKavraStreamReader* reader) override;
    void Close() override;
    /// Reads the file's own PCM up to the end of the data (or of the stream, when shorter).
    bool Read(void* buffer, std::uint32_t capacity, std::uint32_t* count) override;
    /// Always 0.0.
    double Tell() override { return 0.0; }
    /// Only 0.0 is accepted: back to the first PCM byte.
    bool Seek(double seconds) override;
};

} // namespace Kavra::AudioSystem
