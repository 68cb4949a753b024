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
    /// A decoding error, or an end of the pages before the stream's declared length, fails the
    /// decoder (what was decoded before it in the call is given): every later Read and Seek is
    /// false, and nothing more is asked of the stream.
    bool Read(void* buffer, std::uint32_t capacity, std::uint32_t* count) override;
    /// The playing position in seconds; 0.0 when closed or failed.
    double Tell() override;
    /// False for a target outside [0, the stream's length) (nothing is asked of the stream);
    /// a seek the library cannot do fails the decoder. Makes ended data readable again on success.
    bool Seek(double seconds) override;

private:
    void ReadLoopPoints();

    OggVorbis_File file_{};
    bool endOfData_ = false;
    bool failed_ = false;
    double length_ = 0.0; // seconds
    ogg_int64_t nextSample_ = 0; // the sample the next decoded one is, counted from what was decoded
};

} // namespace Kavra::AudioSystem
