#pragma once
// Ogg Speex voices: mono 16-bit PCM at the header's rate. Voices cannot be rewound.

#include "engine/audio_system/OggDecoder.h"

#include <speex/speex.h>

#include <cstdint>

namespace Kavra::AudioSystem {

class SpeexDecoder : public OggDecoder {
public:
    static constexpr std::uint32_t kBitBufferBytes = 2000;
    static constexpr std::uint32_t kOutputSamples = 2000;

    ~SpeexDecoder() override { Close(); }

    /// False for a stream without a Speex header, an unknown mode, a version mismatch, or
    /// packets (frames per packet x frame size) larger than the 2000-sample output buffer.
    bool Open(IO::StreamIO::IKavraStreamReader* reader) override;
    void Close() override;
    /// Whole packets only, while the buffer has room for one more; true with count 0 once
    /// the end-of-stream packet was reached; false when the data breaks off before it or
    /// the capacity cannot take one packet.
    bool Read(void* buffer, std::uint32_t capacity, std::uint32_t* count) override;
    double Tell() override { return 0.0; }
    bool Seek(double) override { return false; }

private:
    bool ReadHeaders();
    bool ReadSpeexHeader(const ogg_packet& packet, int& extraHeaders);
    void DecodePacket(const ogg_packet& packet, std::int16_t* out);

    char bitBuffer_[kBitBufferBytes] = {};
    SpeexBits bits_{};
    bool bitsReady_ = false;
    void* decoder_ = nullptr;
    long speexSerial_ = -1;
    int framesPerPacket_ = 2;
    int frameSize_ = 0;
    int rate_ = 0;
    bool endOfStream_ = false;
    bool finished_ = false;
    std::int16_t output_[kOutputSamples] = {};
};

} // namespace Kavra::AudioSystem
