#pragma once
// Ogg Vorbis through vorbisfile, with the loop points of the "LOOP_START" and "LOOP_END"
// comments.

#include "engine/audio_system/DecoderBase.h"

#include <vorbis/vorbisfile.h>

namespace Kavra::AudioSystem {

class VorbisDecoder : public DecoderBase {
public:
    ~VorbisDecoder() override { Close(); }

    /// False when already open or when vorbisfile refuses the stream.
    bool Open(IO::StreamIO::IKavraStreamReader* reader) override;
    void Close() override;
    /// 16-bit little-endian PCM in steps of 4096 bytes; a capacity below 4096 decodes nothing.
    /// A decoding error ends the data as the end of the stream does.
    bool Read(void* buffer, std::uint32_t capacity, std::uint32_t* count) override;
    double Tell() override;
    /// Makes ended data readable again on success.
    bool Seek(double seconds) override;

private:
    void ReadLoopPoints();

    OggVorbis_File file_{};
    bool endOfData_ = false;
};

} // namespace Kavra::AudioSystem
