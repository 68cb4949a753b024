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

    /// False for a stream without a Speex header, an unknown mode, a version mismatch,
    /// packets (frames per packet x frame size) larger than the 2000-sample output buffer, or
    /// no audio packet after the headers.
    bool Open(IO::StreamIO::IKavraStreamReader* reader) override;
    void Close() override;
    /// Every audio packet decoded, the first and the one that ends the stream, given while the
    /// buffer has room for one more whole packet. The granule positions cut the encoder's delay
    /// from the start (when the first audio page is not the last) and the padding from the end,
    /// so a whole stream gives its last granule position in samples. True with count 0 once the
    /// end-of-stream packet was given; false when the data breaks off before it (after what was
    /// decoded up to there) or the capacity cannot take one packet.
    bool Read(void* buffer, std::uint32_t capacity, std::uint32_t* count) override;
    double Tell() override { return 0.0; }
    bool Seek(double) override { return false; }

private:
    bool ReadHeaders();
    bool ReadSpeexHeader(const ogg_packet& packet, int& extraHeaders);
    /// Decodes an audio packet into the output buffer and marks the part of it to give.
    void DecodeAudio(const ogg_packet& packet);
    void DecodeFrames(const ogg_packet& packet);
    std::uint32_t PacketSamples() const { return std::uint32_t(framesPerPacket_ * frameSize_); }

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
    bool startKnown_ = false;
    std::uint64_t skipLeft_ = 0;    // samples of the encoder's delay still to drop
    std::uint64_t samplesTaken_ = 0; // samples given or pending, counted as granule positions are
    std::uint32_t pendingFirst_ = 0; // the part of the output buffer not given yet
    std::uint32_t pendingCount_ = 0;
    std::int16_t output_[kOutputSamples] = {};
};

} // namespace Kavra::AudioSystem
