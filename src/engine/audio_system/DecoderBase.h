#pragma once
// The base of the sound decoders: turns an encoded sound read from an engine stream into
// PCM for an audio source.

#include "engine/io/IKavraStreamReader.h"

#include <cstdint>

namespace Kavra::AudioSystem {

/// The PCM layout a decoder delivers, in the fields of the classic wave-format record.
struct WaveFormat {
    std::uint16_t formatTag = 0; // 1 = PCM
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

constexpr std::uint16_t kWaveFormatPcm = 1;

class DecoderBase {
public:
    DecoderBase() = default;
    DecoderBase(const DecoderBase&) = delete;
    DecoderBase& operator=(const DecoderBase&) = delete;
    virtual ~DecoderBase() = default;

    /// Reads the headers; on success keeps the reader (not owned) and the wave format is valid.
    virtual bool Open(IO::StreamIO::IKavraStreamReader* reader) = 0;
    /// Releases the library state and forgets the reader.
    virtual void Close() = 0;
    /// Decodes up to capacity bytes; true with count 0 at the end of the data; false when
    /// not open or the data cannot go on. count may be null.
    virtual bool Read(void* buffer, std::uint32_t capacity, std::uint32_t* count) = 0;
    /// The playing position in seconds.
    virtual double Tell() = 0;
    /// Moves to the position in seconds; false when the decoder cannot go there.
    virtual bool Seek(double seconds) = 0;

    const WaveFormat& GetWaveFormat() const { return format_; }
    /// PCM bytes of the whole sound; known only for WAVE, else 0.
    std::uint32_t GetTotalBytes() const { return totalBytes_; }
    /// Loop points in seconds; -1.0 when the sound has none.
    double GetLoopStart() const { return loopStart_; }
    double GetLoopEnd() const { return loopEnd_; }

protected:
    /// 16-bit PCM for the channels and rate.
    void SetPcm16Format(std::uint16_t channels, std::uint32_t rate);

    IO::StreamIO::IKavraStreamReader* reader_ = nullptr;
    WaveFormat format_;
    std::uint32_t totalBytes_ = 0;
    double loopStart_ = -1.0;
    double loopEnd_ = -1.0;
};

} // namespace Kavra::AudioSystem
