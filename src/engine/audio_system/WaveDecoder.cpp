#include "engine/audio_system/WaveDecoder.h"

#include <algorithm>
#include <cstring>

namespace Kavra::AudioSystem {

namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kCanonicalFmtSize = 16;

std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) { return std::uint32_t(Le16(p)) | (std::uint32_t(Le16(p + 2)) << 16); }

} // namespace

bool WaveDecoder::Open(IO::StreamIO::IKavraStreamReader* reader)
{
    std::uint8_t header[kHeaderBytes];
    std::uint32_t got = 0;
    if (reader == nullptr || !reader->Read(header, kHeaderBytes, &got) || got != kHeaderBytes)
        return false;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0 ||
        std::memcmp(header + 12, "fmt ", 4) != 0 || Le32(header + 16) != kCanonicalFmtSize ||
        Le16(header + 20) != kWaveFormatPcm)
        return false;
    format_.formatTag = kWaveFormatPcm;
    format_.channels = Le16(header + 22);
    format_.samplesPerSecond = Le32(header + 24);
    format_.averageBytesPerSecond = Le32(header + 28);
    format_.blockAlign = Le16(header + 32);
    format_.bitsPerSample = Le16(header + 34);
    format_.extraSize = 0;
    totalBytes_ = Le32(header + 40);
    reader_ = reader;
    return true;
}

void WaveDecoder::Close()
{
    reader_ = nullptr;
}

bool WaveDecoder::Read(void* buffer, std::uint32_t capacity, std::uint32_t* count)
{
    if (count != nullptr)
        *count = 0;
    std::uint32_t position = 0;
    if (reader_ == nullptr || !reader_->Tell(&position))
        return false;
    // A damaged header may claim more data than the stream holds: stop at the stream's end.
    const std::uint64_t dataEnd =
        std::min<std::uint64_t>(std::uint64_t(kHeaderBytes) + totalBytes_, reader_->GetSize());
    if (position >= dataEnd)
        return true;
    const auto wanted = std::uint32_t(std::min<std::uint64_t>(capacity, dataEnd - position));
    if (wanted == 0)
        return true;
    std::uint32_t got = 0;
    if (!reader_->Read(buffer, wanted, &got))
        return false;
    if (count != nullptr)
        *count = got;
    return true;
}

bool WaveDecoder::Seek(double seconds)
{
    if (reader_ == nullptr || seconds != 0.0)
        return false;
    return reader_->Seek(kHeaderBytes);
}

} // namespace Kavra::AudioSystem
