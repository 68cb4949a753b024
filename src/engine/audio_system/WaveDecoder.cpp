/*
 * Finds the PCM bytes in a RIFF WAVE file and hands them out unchanged. Open walks the chunks and
 * leaves the reader on the first PCM byte. Read keeps no position of its own but asks the reader
 * each time, so moving the reader elsewhere also moves the playback. Seek can only return to
 * dataStart_.
 */
#include "engine/audio_system/WaveDecoder.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace Kavra::AudioSystem {

namespace {

using IO::StreamIO::IKavraStreamReader;

constexpr std::uint32_t kRiffHeaderBytes = 12; // "RIFF", size, "WAVE"
constexpr std::uint32_t kChunkHeaderBytes = 8; // id and size
constexpr std::uint32_t kCanonicalFmtSize = 16;

// Counts a short read as a failure, which is also how the chunk walk in Open ends when the stream
// runs out of headers.
bool ReadExactly(IKavraStreamReader* reader, void* buffer, std::uint32_t count)
{
    std::uint32_t got = 0;
    return reader->Read(buffer, count, &got) && got == count;
}

struct ChunkHeader {
    char id[4] = {};
    std::uint32_t size = 0;
};

bool ReadChunkHeader(IKavraStreamReader* reader, ChunkHeader& chunk)
{
    std::uint8_t raw[kChunkHeaderBytes];
    if (!ReadExactly(reader, raw, sizeof raw))
        return false;
    platform::ByteReader bytes(raw, sizeof raw);
    bytes.Bytes(chunk.id, sizeof chunk.id);
    chunk.size = bytes.U32();
    return bytes.Ok();
}

} // namespace

bool WaveDecoder::Open(IKavraStreamReader* reader)
{
    std::uint8_t riff[kRiffHeaderBytes];
    if (reader == nullptr || !ReadExactly(reader, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    ChunkHeader chunk;
    while (ReadChunkHeader(reader, chunk)) {
        std::uint32_t position = 0;
        if (!reader->Tell(&position))
            return false;
        // The min keeps the subtraction from wrapping when the position lies past the end; nothing
        // is left then.
        const std::uint32_t left = reader->GetSize() - std::min(position, reader->GetSize());
        if (std::memcmp(chunk.id, "data", 4) == 0) {
            if (!haveFormat)
                return false; // the layout of the samples comes first
            if (chunk.size > left)
                return false; // a file cut short, or a damaged size: not a sound to play
            // The position was taken after the chunk header, so it is that of the first sample,
            // and Read can start without a seek.
            dataStart_ = position;
            totalBytes_ = chunk.size;
            reader_ = reader;
            return true;
        }
        if (std::memcmp(chunk.id, "fmt ", 4) == 0) {
            if (haveFormat || !ReadFormat(reader, chunk.size))
                return false;
            // ReadFormat consumed exactly the chunk's 16 bytes, an even size, so the reader
            // already stands on the next header.
            haveFormat = true;
            continue;
        }
        // RIFF pads a chunk of odd size with one byte.
        const std::uint64_t skip = std::uint64_t(chunk.size) + (chunk.size & 1);
        // A chunk of 5 bytes is skipped as 6. The sum has 64 bits so that a size of 0xFFFFFFFF
        // plus its padding cannot wrap to 0, and the check against left keeps the new position
        // within 32 bits.
        if (skip > left || !reader->Seek(position + std::uint32_t(skip)))
            return false;
    }
    return false;
}

// The fields are taken in the order they lie in the chunk, so the calls on bytes must not be
// reordered.
bool WaveDecoder::ReadFormat(IKavraStreamReader* reader, std::uint32_t size)
{
    std::uint8_t raw[kCanonicalFmtSize];
    if (size != kCanonicalFmtSize || !ReadExactly(reader, raw, sizeof raw))
        return false;
    platform::ByteReader bytes(raw, sizeof raw);
    if (bytes.U16() != kWaveFormatPcm)
        return false;
    format_.formatTag = kWaveFormatPcm;
    format_.channels = bytes.U16();
    format_.samplesPerSecond = bytes.U32();
    format_.averageBytesPerSecond = bytes.U32();
    format_.blockAlign = bytes.U16();
    format_.bitsPerSample = bytes.U16();
    format_.extraSize = 0;
    return bytes.Ok();
}

void WaveDecoder::Close()
{
    reader_ = nullptr;
    dataStart_ = 0;
}

// Returns true with a count of 0 once the data is used up. With data at 44 and 1000 bytes long,
// the end is 1044; at position 1000 a capacity of 4096 is cut to 44 bytes.
bool WaveDecoder::Read(void* buffer, std::uint32_t capacity, std::uint32_t* count)
{
    if (count != nullptr)
        *count = 0;
    std::uint32_t position = 0;
    if (reader_ == nullptr || !reader_->Tell(&position))
        return false;
    // Chunks after the data are never played.
    const std::uint64_t dataEnd = std::uint64_t(dataStart_) + totalBytes_;
    if (position >= dataEnd)
        return true;
    const auto wanted = std::uint32_t(std::min<std::uint64_t>(capacity, dataEnd - position));
    if (wanted == 0)
        return true;
    std::uint32_t got = 0;
    const bool read = reader_->Read(buffer, wanted, &got);
    if (count != nullptr)
        *count = got;
    return read && got == wanted;
}

// XAudio2Source rewinds through this with 0.0 before a restart. Any other target, NaN included, is
// refused without moving the reader.
bool WaveDecoder::Seek(double seconds)
{
    if (reader_ == nullptr || seconds != 0.0)
        return false;
    return reader_->Seek(dataStart_);
}

} // namespace Kavra::AudioSystem
